/*
 * Turns the argument list into StartOptions by looking at the first argument after the program's
 * own path. No argument or "--" gives an update start, --denetle a check that needs two non-empty
 * arguments, and another option goes to ProgramCommandLine, whose outcome may end the start there.
 * Anything else is passed on unchanged.
 */
#include "CommandLine.h"

#include <QCoreApplication>

namespace travune {

namespace {

// The texts' translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(travune::CommandLine)
};

const QString CheckOption = QStringLiteral("--denetle");

bool isOption(const QString &argument)
{
    // A lone "-" and an empty string are plain arguments; "-x" is an option.
    return argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
}

} // namespace

StartOptions parseCommandLine(const QStringList &arguments)
{
    cli::ProgramCommandLine commandLine(
        QStringLiteral("Travune"),
        Texts::tr("Bir programı, güncelleme bilgi sayfasında sunulan yeni sürümüyle "
                  "günceller."));
    // QCommandLineOption takes the name without dashes: "--denetle" becomes "denetle".
    commandLine.addOption(QCommandLineOption(
        CheckOption.mid(2),
        Texts::tr("İlk argüman olarak: pencere açmadan denetler, hiçbir şey kurmaz. "
                  "Çıkış kodu 0: güncelleme hazır, 1: güncelleme yok, 2: hata.")));
    commandLine.addPositional(Texts::tr("program dosyası"),
                              Texts::tr("güncellenecek programın tam yolu"));
    commandLine.addPositional(Texts::tr("sayfa adresi"),
                              Texts::tr("programın güncelleme bilgi sayfasının adresi"));

    StartOptions options;
    const QStringList given = arguments.mid(1);
    if (given.isEmpty())
        return options;
    const QString &first = given.first();
    if (first == QStringLiteral("--")) {
        options.arguments = given.mid(1);
        return options;
    }
    if (first == CheckOption) {
        // The list still holds the option itself, so 3 means option, file and address; extras
        // after them are kept.
        if (given.size() < 3 || given.at(1).isEmpty() || given.at(2).isEmpty()) {
            options.outcome = commandLine.fail(
                Texts::tr("%1 bir program dosyası ve bir sayfa adresi ister.").arg(CheckOption));
            return options;
        }
        options.mode = StartOptions::Mode::Check;
        options.arguments = given.mid(1);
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

} // namespace travune
