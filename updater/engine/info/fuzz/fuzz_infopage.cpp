// libFuzzer harness for the one remote text Travune renders: an update page's bytes decoded
// (BOM, Content-Type charset, META charset, the tag rules) and the rich-text document the
// information dialog builds from them, with every image refused. The input's first
// line is the server's Content-Type header, the rest the page.
#include "info/InfoPageDocument.h"
#include "info/InfoPageText.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <QUrl>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // A document needs fonts, so a GUI application; no display is there to be had.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype end = input.indexOf('\n');
    const QByteArrayView contentType = end < 0 ? QByteArrayView() : input.first(end);
    const QByteArrayView page = end < 0 ? input : input.sliced(end + 1);

    const QString text = travune::InfoPageText::decode(page, contentType);

    int imagesAsked = 0;
    travune::InfoPageDocument document([&imagesAsked](int type, const QUrl &) {
        if (type == QTextDocument::ImageResource)
            ++imagesAsked;
        return QVariant(); // refused: nothing is loaded
    });
    document.setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1/sayfa/")));
    document.setPage(text);
    (void)document.toPlainText();
    // Laid out at the dialog's width, as the view does.
    document.setTextWidth(480);
    (void)document.size();
    return 0;
}
