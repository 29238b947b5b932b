/*
 * Decides from the leading arguments how the program starts. parseCommandLine() describes the
 * options first, so that help and refusals can draw on them, then settles on an update, a check or
 * the outcome of the parser. startsWithWindowSystemOption() is a separate test on the same kind of
 * list: it shares only the end-of-options mark and leaves the list as it is.
 */
#include "TravuneCommandLine.h"

#include <QCoreApplication>

namespace travune {

namespace {

// The texts' translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(travune::CommandLine)
};

const QString CheckOption = QStringLiteral("--denetle");

const QString EndOfOptions = QStringLiteral("--");

bool isOption(const QString &argument)
{
    // Needs a character after the dash, so "-" alone counts as an argument.
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

} // namespace

StartOptions parseCommandLine(const QStringList &arguments)
{
    cli::ProgramCommandLine commandLine(
        QStringLiteral("Travune"),
        Texts::tr("Bir programı, güncelleme bilgi sayfasında sunulan yeni sürümüyle "
                  "günceller."));
    commandLine.addOption(QCommandLineOption(
        CheckOption.mid(2),
        Texts::tr("İlk argüman olarak: pencere açmadan denetler, hiçbir şey kurmaz. "
                  "Çıkış kodu 0: güncelleme hazır, 1: güncelleme yok, 2: hata.")));
    commandLine.addPositional(Texts::tr("program dosyası"),
                              Texts::tr("güncellenecek programın tam yolu"));
    commandLine.addPositional(Texts::tr("sayfa adresi"),
                              Texts::tr("programın güncelleme bilgi sayfasının adresi"));
    // Comes before the first fail() or parse(), the calls that can produce a refusal.
    commandLine.showUsageInRefusals();

    StartOptions options;
    const QStringList given = arguments.mid(1);
    if (given.isEmpty())
        return options;
    const QString &first = given.first();
    if (first == EndOfOptions) {
        options.arguments = given.mid(1);
        return options;
    }
    if (first == CheckOption) {
        // value(1) gives an empty string when nothing follows the option. With "--denetle -- -a
        // page" the "--" is dropped and checked is {"-a", "page"}.
        const QStringList checked = given.value(1) == EndOfOptions ? given.mid(2) : given.mid(1);
        // The option is already gone from this list, so two entries are the minimum; extras stay
        // in it.
        if (checked.size() < 2 || checked.at(0).isEmpty() || checked.at(1).isEmpty()) {
            options.outcome = commandLine.fail(
                Texts::tr("%1 bir program dosyası ve bir sayfa adresi ister.").arg(CheckOption));
            return options;
        }
        options.mode = StartOptions::Mode::Check;
        options.arguments = checked;
        return options;
    }
    if (isOption(first)) {
        // The help, the version or a refusal, read from the first argument alone.
        options.outcome = commandLine.parse({arguments.value(0), first});
        if (options.outcome.action != cli::Action::Run)
            return options;
    }
    options.arguments = given;
    return options;
}

bool startsWithWindowSystemOption(const QStringList &arguments)
{
    // The options QGuiApplication and QApplication read, with one dash or two, as Qt documents
    // them.
    static const QStringList names = {
        QStringLiteral("platform"),      QStringLiteral("platformpluginpath"),
        QStringLiteral("platformtheme"), QStringLiteral("plugin"),
        QStringLiteral("qmljsdebugger"), QStringLiteral("qwindowgeometry"),
        QStringLiteral("qwindowicon"),   QStringLiteral("qwindowtitle"),
        QStringLiteral("reverse"),       QStringLiteral("session"),
        QStringLiteral("display"),       QStringLiteral("geometry"),
        QStringLiteral("style"),         QStringLiteral("stylesheet"),
        QStringLiteral("widgetcount"),
    };
    // Empty when there is no argument, which the dash test then turns down.
    QString first = arguments.value(1);
    if (!first.startsWith(QLatin1Char('-')) || first == EndOfOptions)
        return false;
    // Takes off one dash or two before the name is cut at "=": "-style=x" and "--style" both come
    // down to "style", while "---style" leaves "-style" and does not match.
    first.remove(0, first.startsWith(EndOfOptions) ? 2 : 1);
    return names.contains(first.section(QLatin1Char('='), 0, 0));
}

} // namespace travune
