/*
 * Runs the publishing tool from the command line. main() declares the options, ends early when
 * parsing gives anything but Run, applies some checks of its own, copies the values into a
 * PublishRequest and hands it to Publisher. The password is supplied through a callback, so it is
 * read only if publish() asks for it. The result is the summary on standard output, or the error
 * on standard error with exit status 1.
 */
#include "cli/ProgramCommandLine.h"
#include "cli/ProgramLanguage.h"
#include "publish/Password.h"
#include "publish/Publisher.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Gives main() a tr() without a class of its own; the name in the macro is the context under which
// translations are looked up.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(travune::publish::Tool)
};

// A value name is what makes the option take a value. The order changes on the way, as
// QCommandLineOption wants the description first.
QCommandLineOption option(const char *name, const QString &valueName, const QString &description)
{
    return QCommandLineOption(QString::fromLatin1(name), description, valueName);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Has to come before the tr() calls below, which look up their text at the moment of the call.
    cli::installTranslation(app, QStringLiteral("travune"));

    cli::ProgramCommandLine commandLine(
        QStringLiteral("travune-yayinla"),
        Texts::tr("Bir sürümü Travune için yayınlar: dosyayı imzalar, güncelleme bilgi sayfasını "
                  "yazar ve yüklü kopyaların almayacağı bir sürümü nedeniyle reddeder."));
    const QString file = Texts::tr("dosya");
    const QString address = Texts::tr("adres");
    const QString name = Texts::tr("ad");
    commandLine.addOption(
        option("anahtar", file, Texts::tr("minisign -G ile yapılmış gizli anahtar (gerekli)")));
    commandLine.addOption(option("acik-anahtar", file,
                                 Texts::tr("açık anahtar; verilmezse gizli anahtarın yanındaki "
                                           ".pub dosyası (ad.key ya da ad.sec için ad.pub)")));
    commandLine.addOption(
        option("adres", address,
               Texts::tr("dosyanın indirileceği klasörün tam adresi, http:// ya da "
                         "https:// ile (gerekli)")));
    commandLine.addOption(
        option("sayfa", file, Texts::tr("yazılacak güncelleme bilgi sayfası (gerekli)")));
    commandLine.addOption(
        option("notlar", file, Texts::tr("sürüm notları: düz metin ya da basit HTML, UTF-8")));
    commandLine.addOption(option("urun", name, Texts::tr("ürün adı; verilmezse sayfadaki")));
    commandLine.addOption(option("yazar", name, Texts::tr("yazar; verilmezse sayfadaki")));
    commandLine.addOption(option("eposta", address, Texts::tr("e-posta; verilmezse sayfadaki")));
    commandLine.addOption(option("istemci-adi", name,
                                 Texts::tr("indirilen dosyanın istemcideki adı; verilmezse "
                                           "sayfadaki, yeni bir sayfada dosyanın adı")));
    commandLine.addOption(option("parola-fd", Texts::tr("sayı"),
                                 Texts::tr("şifreli anahtarın parolasının okunacağı dosya "
                                           "tanımlayıcısı; verilmezse terminalden sorulur")));
    commandLine.addPositional(file, Texts::tr("yayınlanacak program dosyası"));

    const cli::Outcome outcome = commandLine.parse(QCoreApplication::arguments());
    if (outcome.action != cli::Action::Run)
        return cli::report(outcome);
    const QCommandLineParser &parser = commandLine.parser();
    // Gives the last value of an option that was repeated, and an empty text for one that was left
    // out.
    const auto value = [&](const char *key) { return parser.value(QString::fromLatin1(key)); };
    for (const QString &name : parser.optionNames()) {
        // values() also returns the earlier values of a repeated option, so a bad one is refused
        // even if a later one would be used. A file whose name really begins with two dashes can
        // be given as ./--name.
        for (const QString &given : parser.values(name)) {
            // "--anahtar --adres URL": the value forgotten, the next option taken in its place.
            if (given.startsWith(QStringLiteral("--")))
                return cli::report(commandLine.fail(
                    Texts::tr("--%1 seçeneğinin değeri eksik: ardından gelen \"%2\" bir seçenek.")
                        .arg(name, given)));
            // Publisher takes an empty field as "not given", so an explicit blank such as --urun
            // "" is stopped here instead of being quietly ignored.
            if (given.trimmed().isEmpty())
                return cli::report(
                    commandLine.fail(Texts::tr("--%1 seçeneğinin değeri boş.").arg(name)));
        }
    }
    for (const char *required : {"anahtar", "adres", "sayfa"}) {
        if (value(required).isEmpty())
            return cli::report(commandLine.fail(
                Texts::tr("--%1 seçeneği gerekli.").arg(QString::fromLatin1(required))));
    }
    if (parser.positionalArguments().size() != 1)
        return cli::report(commandLine.fail(Texts::tr("Yayınlanacak tek bir dosya verilmeli.")));
    if (parser.positionalArguments().first() == QStringLiteral("--"))
        return cli::report(commandLine.fail(
            Texts::tr("\"--\" bir dosya adı olarak alınmaz; yayınlanacak dosyayı verin.")));

    // No value means asking on the terminal. 0 is accepted, so the password can come from standard
    // input; 3x and -1 are refused.
    std::optional<int> passwordFd;
    if (parser.isSet(QStringLiteral("parola-fd"))) {
        bool ok = false;
        const int fd = value("parola-fd").toInt(&ok);
        if (!ok || fd < 0)
            return cli::report(
                commandLine.fail(Texts::tr("--parola-fd bir dosya tanımlayıcısı numarası ister.")));
        passwordFd = fd;
    }

    travune::publish::PublishRequest request;
    request.file = parser.positionalArguments().first();
    request.secretKey = value("anahtar");
    request.publicKey = value("acik-anahtar");
    request.baseUrl = value("adres");
    request.page = value("sayfa");
    request.notes = value("notlar");
    request.productName = value("urun");
    request.author = value("yazar");
    request.email = value("eposta");
    request.clientFileName = value("istemci-adi");

    travune::publish::Publisher publisher;
    const bool published =
        publisher.publish(request, [&](QString &why) -> std::optional<QByteArray> {
            // Called from within publish(), while the captured passwordFd is still alive. The
            // reason left in why becomes part of the publisher's error message.
            if (passwordFd)
                return travune::publish::Password::fromDescriptor(*passwordFd, why);
            return travune::publish::Password::fromTerminal(Texts::tr("Gizli anahtarın parolası: "),
                                                            why);
        });
    if (!published) {
        // The temporary byte array lives until fputs() has returned, so the pointer from
        // constData() stays valid during the call.
        std::fputs(QStringLiteral("travune-yayinla: %1\n")
                       .arg(publisher.errorString())
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return 1;
    }
    std::fputs((publisher.summary() + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    return 0;
}
