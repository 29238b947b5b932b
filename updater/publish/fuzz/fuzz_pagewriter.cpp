// libFuzzer harness for the page writer's checks together with the tag parser: the input is cut
// into an existing page and seven tag values. Whatever the writer accepts, the parser must read
// back unchanged; whatever it refuses must have a reason, and a value it calls acceptable must
// be written.
#include "publish/PageWriter.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Fields separated by 0x1f: the page first, then the values and the body.
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> fields = input.split('\x1f');
    const auto field = [&](qsizetype i) { return QString::fromUtf8(fields.value(i)); };

    travune::publish::PageTags tags;
    tags.productName = field(1);
    tags.author = field(2);
    tags.email = field(3);
    tags.version = field(4);
    tags.download = field(5);
    tags.clientFileName = field(6);
    tags.runParameters = field(7);
    const std::optional<QString> body =
        fields.size() > 8 ? std::optional<QString>(field(8)) : std::nullopt;

    travune::publish::PageWriter writer;
    QByteArray page;
    if (!writer.write(fields.value(0), tags, body, page)) {
        if (writer.errorString().isEmpty())
            std::abort();
        return 0;
    }
    // The body is the caller's HTML: a tag line inside it may be read, which the publisher's
    // own check catches. Without a body every accepted page reads back exactly.
    if (!body) {
        QString redirection;
        const travune::publish::PageTags read =
            travune::publish::PageWriter::read(page, &redirection);
        if (!(read == tags) || !redirection.isEmpty())
            std::abort();
    }
    for (const QString &value : {tags.productName, tags.author, tags.version})
        if (!travune::publish::PageWriter::checkValue(QStringLiteral("x"), value).isEmpty())
            std::abort();
    return 0;
}
