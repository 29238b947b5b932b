// libFuzzer harness for the update-information page reader: line splitting, tag names,
// tag values and the whole ParseInfo pass over arbitrary bytes.
#include "core/TagParser.h"
#include "core/qvTravune.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// A value must be a view into its own line, shorter than the window, without quotes.
void checkValue(QByteArrayView line, QByteArrayView value)
{
    if (value.isNull())
        return;
    if (value.size() >= travune::TagParser::Window || value.contains('"'))
        std::abort();
    if (value.size() > 0
        && (value.data() < line.data() || value.data() + value.size() > line.data() + line.size()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> lines = travune::TagParser::splitLines(bytes);
    for (const QByteArray &line : lines) {
        if (line.contains('\r') || line.contains('\n') || line.contains('\0'))
            std::abort();
        checkValue(line, travune::TagParser::tagName(line));
        checkValue(line, travune::TagParser::extractContent(line));
    }
    checkValue(bytes, travune::TagParser::extractContent(bytes));

    TqvTravune component;
    component.InfoLines() = lines;
    component.ParseInfo();
    for (const QString &value :
         {component.WebProductName(), component.WebVersion(), component.WebDownload(),
          component.WebRedirection(), component.WebClientFileName()}) {
        if (value.size() >= travune::TagParser::Window || value.contains(u'"'))
            std::abort();
    }
    (void)component.ExtractContent(bytes);
    return 0;
}
