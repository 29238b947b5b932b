/*
 * Turns the program's arguments into a StartOptions. The parser gives its verdict first, and the
 * options are read only when that verdict is to run. What is refused after that, a stray
 * positional argument or an empty folder, replaces the outcome through fail() and returns at once
 * with the later fields still at their defaults. A caller therefore has to check outcome.action
 * before it relies on the other fields.
 */
#include "CommandLine.h"

#include <QCoreApplication>
#include <QDir>

namespace bell {

namespace {

const QString DataDirOption = QStringLiteral("data-dir");
const QString MinimizedOption = QStringLiteral("minimized");

// The texts' translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(bell::CommandLine)
};

QString absoluteFolder(const QString &folder)
{
    QString path = folder;
    // Only "~" alone or in front of a slash is expanded: mid(1) keeps the slash, so "~/zil"
    // becomes the home path followed by "/zil", while "~zil" stays an ordinary relative name.
    if (path == QStringLiteral("~") || path.startsWith(QStringLiteral("~/")))
        path = QDir::homePath() + path.mid(1);
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

} // namespace

StartOptions parseCommandLine(const QStringList &arguments)
{
    cli::ProgramCommandLine commandLine(
        QStringLiteral("Belvane"), Texts::tr("Haftalık zil çizelgesine göre okul zilini çalar."));
    commandLine.addOption(QCommandLineOption(
        DataDirOption,
        Texts::tr("Zil çizelgesinin (belvane.db) tutulduğu klasör; yoksa oluşturulur. "
                  "Verilmezse çalışma klasörü kullanılır."),
        Texts::tr("klasör")));
    commandLine.addOption(QCommandLineOption(
        MinimizedOption, Texts::tr("Pencereyi göstermeden bildirim alanında başlar.")));

    StartOptions options;
    options.outcome = commandLine.parse(arguments);
    if (options.outcome.action != cli::Action::Run)
        return options;
    const QCommandLineParser &parser = commandLine.parser();
    const QStringList unexpected = parser.positionalArguments();
    if (!unexpected.isEmpty()) {
        options.outcome =
            commandLine.fail(Texts::tr("Beklenmeyen argüman: %1").arg(unexpected.first()));
        return options;
    }
    if (parser.isSet(DataDirOption)) {
        const QString folder = parser.value(DataDirOption);
        // An empty value cannot be passed on, because an empty dataFolder already means that the
        // option was not given.
        if (folder.isEmpty()) {
            options.outcome = commandLine.fail(
                Texts::tr("--%1 seçeneğinin değeri boş olamaz.").arg(DataDirOption));
            return options;
        }
        options.dataFolder = absoluteFolder(folder);
    }
    options.minimized = parser.isSet(MinimizedOption);
    return options;
}

} // namespace bell
