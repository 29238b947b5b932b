/*
 * Turns a program's argument list into an Outcome: run, show help, show the version or fail, with
 * the text ready to print. Options are kept beside Qt's parser as well as in it, because the help
 * page and the wording of refusals are built here from that list. A program adds its options
 * first, then calls parse(), and hands the result to report(), which prints it and gives the exit
 * code.
 */
#include "cli/ProgramCommandLine.h"

#include <algorithm>
#include <cstdio>

namespace cli {

QString releaseVersion()
{
    return QStringLiteral(PROJECT_RELEASE_VERSION_TEXT);
}

ProgramCommandLine::ProgramCommandLine(const QString &program, const QString &summary)
    : m_program(program)
    , m_summary(summary)
{
    // QCommandLineParser's own help and version options print Qt's English texts; these two
    // speak the user's language.
    addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                 tr("Bu yardımı gösterir.")));
    addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                 tr("Sürüm numarasını gösterir.")));
}

// Both places are needed: the parser recognises the option, while m_options feeds helpText() and
// findOption(). An option given to the parser alone would be missing from the help.
void ProgramCommandLine::addOption(const QCommandLineOption &option)
{
    m_options.append(option);
    m_parser.addOption(option);
}

// Used for the help and usage texts only; the parser is not told, so parse() neither demands nor
// limits positional arguments.
void ProgramCommandLine::addPositional(const QString &name, const QString &description)
{
    m_positionals.append(QCommandLineOption(name, description));
}

Outcome ProgramCommandLine::parse(const QStringList &arguments)
{
    // QCommandLineParser::parse() only reports failure, where process() would print its own
    // message and end the program.
    if (!m_parser.parse(arguments))
        return fail(refusal(arguments));
    if (m_parser.isSet(QStringLiteral("help")))
        return {Action::ShowHelp, helpText()};
    if (m_parser.isSet(QStringLiteral("version")))
        return {Action::ShowVersion,
                tr("%1 sürüm %2").arg(m_program, releaseVersion()) + QLatin1Char('\n')};
    // A default Outcome means Run with no text.
    return {};
}

Outcome ProgramCommandLine::fail(const QString &message) const
{
    QString text = QStringLiteral("%1: %2\n").arg(m_program, message);
    if (m_usageInRefusals)
        text += usageLine() + QLatin1Char('\n');
    text += tr("Seçenekler için: %1 --help").arg(m_program) + QLatin1Char('\n');
    return {Action::Fail, text};
}

// Finds an option by any of its names, given without dashes. The pointer leads into m_options, so
// it holds only until another option is added.
const QCommandLineOption *ProgramCommandLine::findOption(const QString &name) const
{
    for (const QCommandLineOption &option : m_options) {
        if (option.names().contains(name))
            return &option;
    }
    return nullptr;
}

// Works out why the parser refused, since its own error text is not in the user's language.
// Unknown names are checked first, then a missing value, then an unwanted one.
QString ProgramCommandLine::refusal(const QStringList &arguments) const
{
    const QStringList unknown = m_parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString name = unknown.first();
        // The parser gives names without dashes, so they are put back: x becomes -x, colour
        // becomes --colour.
        return tr("Bilinmeyen seçenek: %1")
            .arg((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    // The parser's other refusals: an option that takes a value ends the list, or one that
    // takes none was given one ("--name=value").
    const QString last = arguments.size() > 1 ? arguments.last() : QString();
    if (last.startsWith(QLatin1Char('-'))) {
        const qsizetype dashes = last.startsWith(QStringLiteral("--")) ? 2 : 1;
        // For a list ending in --name this looks up "name"; only an option that declares a value
        // name can be missing its value.
        const QCommandLineOption *option = findOption(last.mid(dashes));
        if (option && !option->valueName().isEmpty())
            return tr("%1 seçeneğinin değeri eksik.").arg(last);
    }
    for (const QString &argument : arguments.mid(1)) {
        // Everything after a bare -- is positional, even if it looks like an option.
        if (argument == QStringLiteral("--"))
            break;
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (!argument.startsWith(QStringLiteral("--")) || equals < 0)
            continue;
        // In --help=1 the equals sign is at 6, so mid(2, 4) gives "help", and the message shows
        // --help.
        const QCommandLineOption *option = findOption(argument.mid(2, equals - 2));
        if (option && option->valueName().isEmpty())
            return tr("%1 seçeneği değer almaz.").arg(argument.left(equals));
    }
    return tr("Seçenekler okunamadı.");
}

QString ProgramCommandLine::usageLine() const
{
    QString usage = tr("Kullanım: %1 [seçenekler]").arg(m_program);
    for (const QCommandLineOption &positional : m_positionals)
        usage += QStringLiteral(" <%1>").arg(positional.names().first());
    return usage;
}

QString ProgramCommandLine::helpText() const
{
    // Two columns: what is typed, and what it does.
    QList<std::pair<QString, QString>> rows;
    for (const QCommandLineOption &option : m_options) {
        QStringList names;
        for (const QString &name : option.names())
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        QString typed = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            typed += QStringLiteral(" <%1>").arg(option.valueName());
        rows.append({typed, option.description()});
    }
    for (const QCommandLineOption &positional : m_positionals)
        rows.append(
            {QStringLiteral("<%1>").arg(positional.names().first()), positional.description()});
    // One width for both sections, taken from the longest entry, so the descriptions line up down
    // the whole page.
    qsizetype width = 0;
    for (const auto &row : rows)
        width = std::max(width, row.first.size());

    // Prints count rows starting at from. The options come first in rows, so with 3 options and 1
    // positional the calls are (0, 3) and (3, 1).
    const auto section = [&](const QString &heading, qsizetype from, qsizetype count) {
        QString text = QLatin1Char('\n') + heading + QLatin1Char('\n');
        for (qsizetype i = from; i < from + count; ++i)
            text += QStringLiteral("  %1  %2\n")
                        .arg(rows[i].first.leftJustified(width), rows[i].second);
        return text;
    };
    QString text = usageLine() + QLatin1Char('\n') + m_summary + QLatin1Char('\n');
    text += section(tr("Seçenekler:"), 0, m_options.size());
    if (!m_positionals.isEmpty())
        text += section(tr("Argümanlar:"), m_options.size(), m_positionals.size());
    return text;
}

int report(const Outcome &outcome, int failureExitCode)
{
    const QByteArray text = outcome.text.toLocal8Bit();
    std::FILE *stream = outcome.action == Action::Fail ? stderr : stdout;
    std::fputs(text.constData(), stream);
    // Flushed here so the text is out even if the program ends without the normal stdio cleanup.
    std::fflush(stream);
    return outcome.action == Action::Fail ? failureExitCode : 0;
}

QStringList rawArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// A failure is not answered here, because an option unknown now may be one that Qt itself takes
// out later.
bool answersWithoutWindow(const Outcome &outcome)
{
    return outcome.action == Action::ShowHelp || outcome.action == Action::ShowVersion;
}

} // namespace cli
