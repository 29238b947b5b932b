/*
 * Turns the arguments into a StartOptions, covering both a start with a window and the commands
 * that work on a schedule or calendar file and then end. parseCommandLine() checks in a fixed
 * order: the parser's own verdict, stray arguments, the data folder, clashing commands, empty file
 * names and last the confirmation. The first check that fails sets the outcome, so the fields may
 * be only partly filled and outcome.action has to be read first. asksForScheduleCommand() works
 * without the parser, on the raw arguments, and so also recognises a command that
 * parseCommandLine() would refuse.
 */
#include "app/BelvaneCommandLine.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

namespace bell {

namespace {

const QString DataDirOption = QStringLiteral("data-dir");
const QString MinimizedOption = QStringLiteral("minimized");
const QString ExportOption = QStringLiteral("export-schedule");
const QString ImportOption = QStringLiteral("import-schedule");
const QString PublishCalendarOption = QStringLiteral("publish-calendar");
const QString ConfirmOption = QStringLiteral("evet");

// The texts' translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(bell::CommandLine)
};

QString absoluteFolder(const QString &folder)
{
    QString path = folder;
    // The slash after "~" is kept by mid(1), so "~/zil" becomes the home path followed by "/zil".
    // A name such as "~zil" is not expanded and is resolved like other relative names.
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
    commandLine.addOption(QCommandLineOption(
        ExportOption,
        Texts::tr("Zil çizelgesini (hafta, tatiller, zil süreleri) bir okul çizelgesi dosyasına "
                  "yazar ve çıkar."),
        Texts::tr("dosya")));
    commandLine.addOption(QCommandLineOption(
        ImportOption,
        Texts::tr("Zil çizelgesini bir okul çizelgesi dosyasındakiyle değiştirir, neyin "
                  "değiştiğini yazar ve çıkar."),
        Texts::tr("dosya")));
    commandLine.addOption(QCommandLineOption(
        PublishCalendarOption,
        Texts::tr("Tatilleri ve yarım günleri ilçenin anahtarıyla imzalı bir ilçe takvimi "
                  "dosyasına yazar ve çıkar; anahtar yoksa --%1 ile yapılır.")
            .arg(ConfirmOption),
        Texts::tr("dosya")));
    commandLine.addOption(QCommandLineOption(
        ConfirmOption, Texts::tr("--%1 ile: dosyada hiç zil saati yoksa haftanın bütün zil "
                                 "saatlerini silmeyi onaylar.")
                           .arg(ImportOption)));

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
        // Refused because an empty dataFolder stands for the working directory, and a mistyped
        // option would otherwise pass unnoticed.
        if (folder.isEmpty()) {
            options.outcome = commandLine.fail(
                Texts::tr("--%1 seçeneğinin değeri boş olamaz.").arg(DataDirOption));
            return options;
        }
        options.dataFolder = absoluteFolder(folder);
    }
    options.minimized = parser.isSet(MinimizedOption);
    const QStringList commands{ExportOption, ImportOption, PublishCalendarOption};
    // Compares each pair once: with three commands these are 0 and 1, 0 and 2, 1 and 2. The
    // message names the first clashing pair, so giving all three reports export and import. A
    // command added to this list is checked against the others without further code, but it also
    // needs its row in the table below and its place in asksForScheduleCommand().
    for (qsizetype first = 0; first < commands.size(); ++first) {
        for (qsizetype second = first + 1; second < commands.size(); ++second) {
            if (parser.isSet(commands.at(first)) && parser.isSet(commands.at(second))) {
                options.outcome =
                    commandLine.fail(Texts::tr("--%1 ve --%2 birlikte kullanılamaz.")
                                         .arg(commands.at(first), commands.at(second)));
                return options;
            }
        }
    }
    // Each row ties an option to the field that receives its file name; the fields are held by
    // pointer so that the loop writes into options itself. The names are made absolute here
    // because enterDataFolder() changes the working directory: "hafta.json" given in /home/okul
    // has to remain /home/okul/hafta.json afterwards.
    for (const auto &[option, target] :
         {std::pair{&ExportOption, &options.exportSchedule},
          std::pair{&ImportOption, &options.importSchedule},
          std::pair{&PublishCalendarOption, &options.publishCalendar}}) {
        if (!parser.isSet(*option))
            continue;
        // runsScheduleCommand() takes an empty field to mean that the command was not given, so an
        // empty file name has to be refused rather than stored.
        if (parser.value(*option).isEmpty()) {
            options.outcome =
                commandLine.fail(Texts::tr("--%1 seçeneğinin değeri boş olamaz.").arg(*option));
            return options;
        }
        *target = QDir::cleanPath(QDir::current().absoluteFilePath(parser.value(*option)));
    }
    options.confirmed = parser.isSet(ConfirmOption);
    // The confirmation needs an import or a calendar's publishing beside it; alone or with an
    // export it is refused. This check relies on the loop above having filled the fields.
    if (options.confirmed && options.importSchedule.isEmpty() && options.publishCalendar.isEmpty())
        options.outcome = commandLine.fail(
            Texts::tr("--%1 yalnız --%2 ile kullanılır.").arg(ConfirmOption, ImportOption));
    return options;
}

bool asksForScheduleCommand(const QStringList &arguments)
{
    // mid(1) skips the program's own path. Both spellings of an option count, "--import-schedule"
    // with its file as the next argument and "--import-schedule=file"; the "=" is part of the
    // comparison so that a longer name with the same beginning does not match.
    for (const QString &argument : arguments.mid(1)) {
        for (const QString &option : {ExportOption, ImportOption, PublishCalendarOption}) {
            const QString name = QStringLiteral("--") + option;
            if (argument == name || argument.startsWith(name + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

} // namespace bell
