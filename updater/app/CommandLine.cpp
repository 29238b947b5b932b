#include "CommandLine.h"

#include <QCoreApplication>

namespace travune {

namespace {

// The texts' translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(travune::CommandLine)
};

} // namespace

StartOptions parseCommandLine(const QStringList &arguments)
{
    cli::ProgramCommandLine commandLine(
        QStringLiteral("Travune"),
        Texts::tr("Bir programı, güncelleme bilgi sayfasında sunulan yeni sürümüyle "
                  "günceller."));
    commandLine.addPositional(Texts::tr("program dosyası"),
                              Texts::tr("güncellenecek programın tam yolu"));
    commandLine.addPositional(Texts::tr("sayfa adresi"),
                              Texts::tr("programın güncelleme bilgi sayfasının adresi"));

    StartOptions options;
    options.outcome = commandLine.parse(arguments);
    if (options.outcome.action == cli::Action::Run)
        options.arguments = commandLine.parser().positionalArguments();
    return options;
}

} // namespace travune
