/*
 * Runs the update component TqvTravune end to end against a local HTTP server and checks which
 * events it fires, which files it stores and what it hands to the launcher. initTestCase makes two
 * key pairs, signs a release and routes the pages; a test then sets the answers in a Recorder,
 * calls prepare with a page path and runs RunUpdateCheck. The Recorder listens to the component's
 * events and supplies the dialog, the launcher and the terminate request, so no window opens and
 * no downloaded program starts. Expected sequences grow from PageRead to Confirmed to Downloaded.
 * The tests share one temporary folder, which init clears before a test. The name reduction is
 * tested directly, without the server.
 */
#include "core/ClientFileName.h"
#include "core/qvTravune.h"
#include "support/FileContents.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <QScopeGuard>

#include <functional>
#include <optional>
#include <stdexcept>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using testsupport::readAll;
using testsupport::TestHttpServer;
using testsupport::writeAll;

namespace {

// Repeatable bytes, so a stored file can be compared with what was served. The multiplier repeats
// after 256 bytes, and i / 97 shifts the values so that blocks differ. With seed 1, index 0 gives
// 1, index 1 gives 14 and index 97 gives (1261 + 1 + 1) & 0xFF = 239.
QByteArray pattern(qsizetype size, int seed)
{
    // Left uninitialized because the loop below writes each byte; a size of 0 gives an empty
    // array.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + seed + i / 97) & 0xFF);
    return bytes;
}

// One META line of a page. The value is inserted as it is, without escaping, so it must not
// contain a double quote.
QByteArray tag(const QByteArray &name, const QByteArray &value)
{
    return "<META NAME=\"" + name + "\" CONTENT=\"" + value + "\">\r\n";
}

// Offered by the pages that updatePage builds and compared later with the second argument the
// launcher receives, so the parameters must pass through the component unchanged.
const QByteArray RunParameters = "/sessiz /dil=tr";

// An update page offering `version` of "Belvane" at `download`, saved as `clientName`.
QByteArray updatePage(const QByteArray &version, const QByteArray &download,
                      const QByteArray &clientName, const QByteArray &product = "Belvane")
{
    QByteArray tags;
    // An empty product leaves the tag out altogether, which is how the page without a product name
    // is made.
    if (!product.isEmpty())
        tags += tag("qvProduct", product);
    tags += tag("qvVersion", version) + tag("qvAuthor", "Okul") + tag("qvEmail", "zil@example.org")
            + tag("qvDownload", download) + tag("qvRunParameters", RunParameters);
    // Tests for null, not for empty: a default-constructed QByteArray() drops the tag, while an
    // empty but non-null name would still write a tag with empty content.
    if (!clientName.isNull())
        tags += tag("qvClientSideName", clientName);
    return "<HTML><HEAD><TITLE>Belvane</TITLE>\r\n" + tags
           + "</HEAD><BODY>Yeni sürüm</BODY></HTML>\r\n";
}

// Runs a helper program to its end in the given folder. True needs a normal exit with code 0; a
// program that cannot be started, crashes, reports an error or takes more than 60 seconds gives
// false.
bool run(const QString &program, const QStringList &arguments, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        // The process is killed and then waited for, so that the QProcess is not destroyed while
        // its program still runs.
        process.kill();
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Declared ahead because the two types refer to each other: the form keeps a reference to its
// Recorder, and the Recorder keeps a pointer to the form. For the same reason showModal is defined
// after both.
struct Recorder;

// Stands in for the information dialog: records what the component sets, answers as told.
class FakeInfoForm : public travune::InfoForm
{
public:
    // Keeps a reference only, so the Recorder must outlive the form. The tests declare the
    // Recorder before the component, which destroys it after the component.
    explicit FakeInfoForm(Recorder &recorder)
        : m_recorder(recorder)
    {
    }

    void setCaptions(const QString &okButton, const QString &cancelButton,
                     const QString &checkForUpdate) override
    {
        // Replaces the whole list, so it shows the captions of the latest call and not a history;
        // dialogReusedWithNewCaptions depends on that.
        captions = {okButton, cancelButton, checkForUpdate};
    }
    void setFutureUpdate(bool checked) override { m_futureUpdate = checked; }
    bool futureUpdate() const override { return m_futureUpdate; }
    void navigate(const QUrl &address) override { url = address; }
    bool showModal() override;

    QStringList captions;
    QUrl url;

private:
    Recorder &m_recorder;
    bool m_futureUpdate = false;
};

// Every event of one component in the order it fired (a run of OnDownload counts once),
// with the arguments that matter, and the answers its handlers give.
struct Recorder
{
    // Answers.
    bool canUpdate = true;
    // The defaults let a check run through to launch and terminate; a test changes just the answer
    // it is about.
    bool showInfo = true;
    bool checkForUpdate = true;
    bool dialogAccepts = true;
    bool launchWorks = true;
    // Acts once the file download has begun. Progress of the page transfer is left alone, see the
    // OnDownload handler.
    bool cancelDownload = false;
    QString clientFileName;        // non-empty: OnGetClientFileName's path
    QString existingFileName;      // non-empty: OnClientFileExists's path
    std::optional<bool> overwrite; // set: OnClientFileExists's answer

    // What was seen.
    QStringList events;
    // Installed version, offered version and the answer's preset as text, for example 1.0, 2.0,
    // true.
    QStringList updateAvailable;
    // Optional, so that an event that did not fire can be told from one that fired with false.
    std::optional<bool> afterShowInfo;
    // The flag as the component passed it in, taken before the handler puts its own answer there.
    std::optional<bool> overwritePreset;
    // Besides being compared in tests, a non-empty value marks that the file download has begun.
    QString beforeDownload;
    QString afterDownload;
    // Total and done from the latest progress event; -1 for both means that no progress was seen.
    std::pair<qint32, qint32> lastProgress{-1, -1};
    QList<QStringList> launches;
    QByteArray launchedBytes; // the started file's content at the moment it was started
    // Runs inside the launcher before launchedBytes is read, so a test can change files at the
    // last moment before the start.
    std::function<void()> beforeLaunch;
    int formsMade = 0;
    // Not owned. The factory hands the form over to the component, so this pointer must not be
    // used after the component is gone.
    FakeInfoForm *form = nullptr;
    // Collects failed checks made inside handlers: a foreign sender, a wrong preset in
    // OnBeforeShowInfo, or an event fired by a refused nested check. Tests read it after the run.
    bool wrongSender = false;

    void add(const QString &event)
    {
        // Progress may arrive in any number of pieces, so a Download straight after another
        // Download is dropped. The page's and the file's progress still give two entries, because
        // AfterGetInfo and others lie between them.
        if (event != u"Download" || events.isEmpty() || events.last() != u"Download")
            events << event;
    }

    // Connects to the events and installs the three hooks. The handlers capture this Recorder's
    // address, so it must stay in place while the component lives. The component is the context
    // object of the connections, which therefore end with it. A test that connects its own handler
    // after this call has it run after the recording one.
    void attach(TqvTravune &c)
    {
        // The other lambdas take a copy of this one by value, so it stays usable after attach
        // returns. A mismatch only sets a flag here, and the test asserts on it later.
        auto check = [this, &c](TqvTravune *sender) {
            if (sender != &c)
                wrongSender = true;
        };
        QObject::connect(&c, &TqvTravune::OnBeforeGetInfo, &c, [=, this](TqvTravune *s) {
            check(s);
            add("BeforeGetInfo");
        });
        QObject::connect(&c, &TqvTravune::OnAfterGetInfo, &c, [=, this](TqvTravune *s) {
            check(s);
            add("AfterGetInfo");
        });
        QObject::connect(&c, &TqvTravune::OnDownload, &c,
                         [=, this, &c](TqvTravune *s, qint32 total, qint32 done) {
                             check(s);
                             add("Download");
                             lastProgress = {total, done};
                             // beforeDownload is still empty while the page is being read, so the
                             // cancel hits the file transfer and not the page. Without this
                             // condition the check would stop before it reached the download.
                             if (cancelDownload && !beforeDownload.isEmpty())
                                 c.CancelTransfer();
                         });
        QObject::connect(&c, &TqvTravune::OnDownloadError, &c, [=, this](TqvTravune *s) {
            check(s);
            add("DownloadError");
        });
        QObject::connect(&c, &TqvTravune::OnNoUpdateFound, &c, [=, this](TqvTravune *s) {
            check(s);
            add("NoUpdateFound");
        });
        QObject::connect(
            &c, &TqvTravune::OnUpdateAvailable, &c,
            [=, this](TqvTravune *s, const QString &actual, const QString &offered, bool &answer) {
                check(s);
                add("UpdateAvailable");
                // Records the preset first; the next line overwrites it with the test's answer.
                updateAvailable = {actual, offered, answer ? "true" : "false"};
                answer = canUpdate;
            });
        QObject::connect(&c, &TqvTravune::OnBeforeShowInfo, &c,
                         [=, this](TqvTravune *s, bool &show, bool &check2) {
                             check(s);
                             add("BeforeShowInfo");
                             if (!show || !check2)
                                 wrongSender = true; // both come preset to true
                             show = showInfo;
                             check2 = checkForUpdate;
                         });
        QObject::connect(&c, &TqvTravune::OnAfterShowInfo, &c,
                         [=, this](TqvTravune *s, bool checked) {
                             check(s);
                             add("AfterShowInfo");
                             afterShowInfo = checked;
                         });
        QObject::connect(&c, &TqvTravune::OnGetClientFileName, &c,
                         [=, this](TqvTravune *s, QString &fileName) {
                             check(s);
                             add("GetClientFileName");
                             if (!clientFileName.isEmpty())
                                 fileName = clientFileName;
                         });
        QObject::connect(&c, &TqvTravune::OnClientFileExists, &c,
                         [=, this](TqvTravune *s, QString &fileName, bool &overwriteIt) {
                             check(s);
                             add("ClientFileExists");
                             // Must come before the answer below is written, otherwise the test
                             // would see its own value instead of the component's preset.
                             overwritePreset = overwriteIt;
                             if (!existingFileName.isEmpty())
                                 fileName = existingFileName;
                             // With no answer set, the preset stands, so the component's own
                             // option decides.
                             if (overwrite)
                                 overwriteIt = *overwrite;
                         });
        QObject::connect(&c, &TqvTravune::OnBeforeDownload, &c,
                         [=, this](TqvTravune *s, const QString &fileName) {
                             check(s);
                             add("BeforeDownload");
                             beforeDownload = fileName;
                         });
        QObject::connect(&c, &TqvTravune::OnAfterDownload, &c,
                         [=, this](TqvTravune *s, const QString &fileName) {
                             check(s);
                             add("AfterDownload");
                             afterDownload = fileName;
                         });
        QObject::connect(&c, &TqvTravune::OnCannotExecute, &c, [=, this](TqvTravune *s) {
            check(s);
            add("CannotExecute");
        });
        // Counts the forms made, which shows whether the component keeps its dialog between
        // checks. The raw pointer is taken before the unique_ptr passes ownership to the caller.
        c.SetInfoFormFactory([this] {
            ++formsMade;
            auto made = std::make_unique<FakeInfoForm>(*this);
            form = made.get();
            return made;
        });
        // Starts nothing. It notes the path and parameters and reads the file at once, since the
        // content at this moment is what a real start would have run. Returning false plays a
        // failed start and leads to CannotExecute.
        c.SetLauncher([this](const QString &fileName, const QString &parameters) {
            add("Launch");
            if (beforeLaunch)
                beforeLaunch();
            launches << QStringList{fileName, parameters};
            launchedBytes = readAll(fileName);
            return launchWorks;
        });
        // Only recorded, so the test process keeps running where an application would quit.
        c.SetTerminateRequest([this] { add("Terminate"); });
    }
};

// The event is added before the answer is returned, so even a refused dialog appears in the
// sequence.
bool FakeInfoForm::showModal()
{
    m_recorder.add("ShowModal");
    return m_recorder.dialogAccepts;
}

// The events of a page read without error. These lists are exact and ordered, so a new or moved
// event in the component has to be entered here too. They must keep their order of definition,
// because each later one is built from the earlier one during static initialization.
const QStringList PageRead = {"BeforeGetInfo", "Download", "AfterGetInfo"};
// Seven events, ending with the dialog. AfterShowInfo comes before ShowModal.
const QStringList Confirmed =
    PageRead + QStringList{"UpdateAvailable", "BeforeShowInfo", "AfterShowInfo", "ShowModal"};
// Eleven events, up to the stored file. Verification, launch and terminate come afterwards and are
// added by the tests as a tail.
const QStringList Downloaded =
    Confirmed + QStringList{"GetClientFileName", "BeforeDownload", "Download", "AfterDownload"};

} // namespace

// Holds what the tests share: the server with its routes, the key folder, the temporary folder and
// the signed release. These are filled once in initTestCase and only read afterwards, apart from
// the temporary folder, which tests write to. A slot ending in _data supplies the rows for the
// slot of the same name.
class UpdateCheckTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaults();
    void eventOrder_data();
    void eventOrder();
    void failures_data();
    void failures();
    void authenticity_data();
    void authenticity();
    void startsTheVerifiedCopy_data();
    void startsTheVerifiedCopy();
    void showInfoAnswers_data();
    void showInfoAnswers();
    void dialogReusedWithNewCaptions();
    void existingFileAnswers_data();
    void existingFileAnswers();
    void handlerPathUsedUnchanged();
    void clientFileNameReduced_data();
    void clientFileNameReduced();
    void secondCheckDuringTransferRefused();
    void handlerErrorReachesCaller_data();
    void handlerErrorReachesCaller();
    void downloadCannotBeStored_data();
    void downloadCannotBeStored();
    void takenNameNeverWrittenThrough_data();
    void takenNameNeverWrittenThrough();

private:
    // The default options match the component's own defaults, launch and then terminate. Tests
    // that are not about launching pass uoOverwrite alone, which ends the sequence at
    // AfterDownload.
    void prepare(TqvTravune &component, Recorder &recorder, const QByteArray &pagePath,
                 TqvUpdateOptions options = TqvUpdateOptions(uoRunUpdate) | uoTerminate);
    // Native separators, because the result is compared as text with the paths the component
    // reports.
    QString tempFile(const QString &name) const
    {
        return QDir::toNativeSeparators(QDir(m_temp.path()).filePath(name));
    }

    TestHttpServer m_server;
    QTemporaryDir m_keys;
    QTemporaryDir m_temp; // the process's temporary folder while the tests run
    // 5 * 1025 + 300 = 5425 bytes. It has to stay longer than index 1234, which initTestCase
    // flips, and longer than the 2048-byte file size limit in downloadCannotBeStored.
    QByteArray m_release = pattern(5 * 1025 + 300, 1);
    QByteArray m_signature;
    QByteArray m_publicKey;
};

// Runs once before the tests. A failed QVERIFY here keeps the test functions from running, so a
// host without minisign reports that reason instead of a row of follow-up failures.
void UpdateCheckTest::initTestCase()
{
    // The transfer follows the system's proxy settings; the test server is on loopback.
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_server.isListening());
    QVERIFY(m_keys.isValid());
    QVERIFY(m_temp.isValid());
    // Downloads go to the temporary folder: one of our own, so parallel runs never meet.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    // Confirms that Qt really took up the new TMPDIR. Canonical paths are compared because the
    // temporary path may lead through a symbolic link.
    QCOMPARE(QDir(QDir::tempPath()).canonicalPath(), QDir(m_temp.path()).canonicalPath());

    const QString minisign = QStandardPaths::findExecutable(QStringLiteral("minisign"));
    QVERIFY2(!minisign.isEmpty(), "minisign is needed to sign the test releases");
    const QString dir = m_keys.path();
    for (const char *key : {"publisher", "other"}) {
        const QString name = QString::fromLatin1(key);
        // -G makes a key pair and -W leaves the secret key without a password, so signing below
        // does not stop to ask for one.
        QVERIFY(run(minisign, {"-G", "-W", "-p", name + ".pub", "-s", name + ".key"}, dir));
    }
    // Both files hold the same bytes. They differ only in the key that signs them, so the foreign
    // case can fail on the signature alone.
    QVERIFY(writeAll(dir + "/release.bin", m_release));
    QVERIFY(writeAll(dir + "/foreign.bin", m_release));
    QVERIFY(run(minisign, {"-S", "-s", "publisher.key", "-m", "release.bin"}, dir));
    QVERIFY(run(minisign, {"-S", "-s", "other.key", "-m", "foreign.bin"}, dir));
    // minisign writes the signature beside the signed file with .minisig added. It is kept in
    // memory to be served and to be compared with the stored one.
    m_signature = readAll(dir + "/release.bin.minisig");
    m_publicKey = readAll(dir + "/publisher.pub");
    QVERIFY(!m_signature.isEmpty() && !m_publicKey.isEmpty());

    using R = TestHttpServer::Response;
    QByteArray tampered = m_release;
    // Flips one bit and keeps the length, so the size cannot give the change away and only the
    // signature check can.
    tampered[1234] = char(tampered[1234] ^ 0x01);
    R shortFile = TestHttpServer::ok(m_release);
    shortFile.length = R::Length::OneShort;
    // Name, response and optional signature. The name becomes both the file path and the page
    // path: release gives /release.bin and /p/release.
    const QList<std::tuple<QByteArray, R, std::optional<QByteArray>>> files = {
        {"release", TestHttpServer::ok(m_release), m_signature},
        {"tampered", TestHttpServer::ok(tampered), m_signature},
        {"foreign", TestHttpServer::ok(m_release), readAll(dir + "/foreign.bin.minisig")},
        {"malformed", TestHttpServer::ok(m_release),
         QByteArray("untrusted comment: imza\nbu bir imza değil\n")},
        {"unsigned", TestHttpServer::ok(m_release), std::nullopt},
        {"short", shortFile, m_signature},
    };
    for (const auto &[name, response, signature] : files) {
        const QByteArray path = "/" + name + ".bin";
        m_server.route(path, response);
        // For the unsigned entry no signature route is added, so asking for its .minisig finds
        // nothing registered at that path.
        if (signature)
            m_server.route(path + ".minisig", TestHttpServer::ok(*signature));
        // The client name is release.bin whatever the entry is called, so the tests can look for
        // the same local file in each scenario.
        m_server.route("/p/" + name, TestHttpServer::ok(updatePage(
                                         "2.0", m_server.url(path).toEncoded(), "release.bin")));
    }
    const QByteArray release = m_server.url("/release.bin").toEncoded();
    m_server.route("/p/noproduct",
                   TestHttpServer::ok(updatePage("2.0", release, "release.bin", QByteArray())));
    // The same version that prepare sets as installed, so the offer is equal and not newer.
    m_server.route("/p/old", TestHttpServer::ok(updatePage("1.0", release, "release.bin")));
    // A name that reduces to nothing, see clientFileNameReduced_data.
    m_server.route("/p/badname", TestHttpServer::ok(updatePage("2.0", release, "..")));
    // A null name, so the page has no client name tag at all, unlike the page before, which has
    // one that is refused.
    m_server.route("/p/noname", TestHttpServer::ok(updatePage("2.0", release, QByteArray())));
    m_server.route("/p/pathname",
                   TestHttpServer::ok(updatePage("2.0", release, "../../etc/release.bin")));
    R hugeLength = TestHttpServer::ok(m_release);
    hugeLength.length = R::Length::Given;
    // 2147483648 is 2^31, one more than the largest qint32 (2147483647), the type in which
    // progress and sizes are reported. The body stays small; only the declared length is large.
    hugeLength.givenLength = "2147483648";
    m_server.route("/huge.bin", hugeLength);
    m_server.route("/p/huge", TestHttpServer::ok(updatePage(
                                  "2.0", m_server.url("/huge.bin").toEncoded(), "release.bin")));
    R badLength = TestHttpServer::ok(m_release);
    badLength.length = R::Length::Given;
    // Not a plain number, so it cannot be read as a length.
    badLength.givenLength = "5k";
    m_server.route("/badlength.bin", badLength);
    m_server.route("/p/badlength",
                   TestHttpServer::ok(updatePage("2.0", m_server.url("/badlength.bin").toEncoded(),
                                                 "release.bin")));
    // Carries nothing but the redirection, so version and download must come from the page it
    // points to.
    m_server.route("/p/redirect",
                   TestHttpServer::ok("<META NAME=\"qvRedirection\" CONTENT=\""
                                      + m_server.url("/p/release").toEncoded() + "\">\r\n"));
}

// Called before each test function, and again before each data row. A file left by one row would
// otherwise raise ClientFileExists in the next and change its sequence.
void UpdateCheckTest::init()
{
    // Every test starts with an empty temporary folder.
    QDir temp(m_temp.path());
    // QDir::System also lists dangling links, which QDir::Files alone would skip;
    // takenNameNeverWrittenThrough creates one.
    for (const QString &name : temp.entryList(QDir::Files | QDir::Hidden | QDir::System))
        QVERIFY(temp.remove(name));
    // The private folders of copies that were started.
    for (const QString &name : temp.entryList({QStringLiteral("travune-*")}, QDir::Dirs))
        QVERIFY(QDir(temp.filePath(name)).removeRecursively());
}

// Makes a component ready to run with installed version 1.0 and the good publisher key. The
// Recorder is attached first, so handlers that a test connects afterwards run second and find the
// event already recorded.
void UpdateCheckTest::prepare(TqvTravune &component, Recorder &recorder, const QByteArray &pagePath,
                              TqvUpdateOptions options)
{
    recorder.attach(component);
    component.ProductInfo().SetURL(m_server.url(pagePath).toString());
    component.ProductInfo().SetVersion(QStringLiteral("1.0"));
    component.SetOptions(options);
    component.SetPublisherKey(QString::fromUtf8(m_publicKey));
}

// Uses neither prepare nor a Recorder, since both would change the values checked here.
void UpdateCheckTest::defaults()
{
    TqvTravune component;
    QCOMPARE(component.Version(), QStringLiteral("1.1"));
    QCOMPARE(component.Options(), TqvUpdateOptions(uoRunUpdate) | uoTerminate);
    QCOMPARE(component.ProductInfo().URL(), QStringLiteral("http://"));
    QCOMPARE(component.ProductInfo().Version(), QStringLiteral("1.0"));
    QCOMPARE(component.ProductInfo().VersionFormat(), vfStandard);
    QCOMPARE(component.InfoCaption().OkButton(), QStringLiteral("&Tamam"));
    QCOMPARE(component.InfoCaption().CancelButton(), QStringLiteral("&Vazgeç"));
    QCOMPARE(component.InfoCaption().CheckForUpdate(),
             QStringLiteral("Gelecekte yeni sürüm kotrolü yap"));
    QVERIFY(component.WebRedirection().isEmpty());
    QVERIFY(component.InfoLines().isEmpty());
    QVERIFY(!component.Busy());
    QVERIFY(component.InfoForm() == nullptr);
    QVERIFY(component.PublisherKey().isEmpty());
}

// The tail is what follows the eleven events of Downloaded. Options travel as int and are turned
// back with fromInt in the test.
void UpdateCheckTest::eventOrder_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("launchWorks");
    QTest::addColumn<QStringList>("tail");

    const TqvUpdateOptions run = uoRunUpdate;
    QTest::addRow("launch and terminate (defaults)")
        << int(run | uoTerminate) << true << QStringList{"Launch", "Terminate"};
    // A failed launch is reported but does not hold back the terminate request.
    QTest::addRow("launch fails, still terminates")
        << int(run | uoTerminate) << false << QStringList{"Launch", "CannotExecute", "Terminate"};
    QTest::addRow("launch only") << int(run) << true << QStringList{"Launch"};
    // Without uoRunUpdate neither launch nor terminate follows, even though uoTerminate is set.
    QTest::addRow("updater's options: no launch")
        << int(uoTerminate | uoOverwrite) << true << QStringList{};
    QTest::addRow("terminate alone does nothing") << int(uoTerminate) << true << QStringList{};
}

void UpdateCheckTest::eventOrder()
{
    QFETCH(int, options);
    QFETCH(bool, launchWorks);
    QFETCH(QStringList, tail);

    Recorder recorder;
    recorder.launchWorks = launchWorks;
    TqvTravune component;
    prepare(component, recorder, "/p/release", TqvUpdateOptions::fromInt(options));

    QVERIFY(component.RunUpdateCheck());
    // Compares the whole list, so an extra, absent or misplaced event fails the row.
    QCOMPARE(recorder.events, Downloaded + tail);
    QVERIFY(!recorder.wrongSender);
    QVERIFY(!component.Busy());
    QVERIFY(component.Succeeded());

    // Installed version from prepare, offered version from the page, and the answer preset to true
    // before the handler touched it.
    QCOMPARE(recorder.updateAvailable, (QStringList{"1.0", "2.0", "true"}));
    QCOMPARE(recorder.afterShowInfo, std::optional<bool>(true));
    QCOMPARE(recorder.form->captions,
             (QStringList{"&Tamam", "&Vazgeç", "Gelecekte yeni sürüm kotrolü yap"}));
    QCOMPARE(recorder.form->url, m_server.url("/p/release"));

    const QString fileName = tempFile("release.bin");
    QCOMPARE(component.DownloadFileName(), fileName);
    QCOMPARE(recorder.beforeDownload, fileName);
    QCOMPARE(recorder.afterDownload, fileName);
    QCOMPARE(readAll(fileName), m_release);
    QCOMPARE(readAll(fileName + ".minisig"), m_signature);
    // Progress and the size results describe the file, not its signature.
    const qint32 size = qint32(m_release.size());
    // Both numbers must be 5425. If the signature transfer also reported progress, its smaller
    // size would be the last value seen.
    QCOMPARE(recorder.lastProgress, std::make_pair(size, size));
    QCOMPARE(component.TotalSize(), size);
    QCOMPARE(component.Downloaded(), size);

    if (TqvUpdateOptions::fromInt(options).testFlag(uoRunUpdate)) {
        // What starts is the verified private copy, under the download's name.
        QCOMPARE(recorder.launches.size(), 1);
        const QString launched = recorder.launches.first().value(0);
        QCOMPARE(recorder.launches.first().value(1), QString::fromUtf8(RunParameters));
        // The launcher must not get the path in the shared folder, where the bytes could change
        // after they were checked.
        QVERIFY(launched != fileName);
        QCOMPARE(QFileInfo(launched).fileName(), QStringLiteral("release.bin"));
        QCOMPARE(recorder.launchedBytes, m_release);
    }
}

// The two rows set the moment of the swap. A swap in OnAfterDownload comes before verification and
// is refused; a swap inside the launcher comes too late to matter, because the private copy
// already exists.
void UpdateCheckTest::startsTheVerifiedCopy_data()
{
    QTest::addColumn<bool>("beforeCheck");
    QTest::addColumn<bool>("launched");
    QTest::addRow("download changed before the check") << true << false;
    QTest::addRow("download changed after the check") << false << true;
}

// Shows that the bytes that are verified are the bytes that start. The download in the shared
// folder is replaced at one of two moments, and the outcome depends on whether the private copy
// had been verified by then.
void UpdateCheckTest::startsTheVerifiedCopy()
{
    QFETCH(bool, beforeCheck);
    QFETCH(bool, launched);

    // Someone else who may write the shared temporary folder swaps the download's bytes.
    QByteArray planted = m_release;
    planted[0] = char(planted[0] ^ 0x01);
    const QString fileName = tempFile("release.bin");
    // A failed QVERIFY in this lambda marks the test as failed but returns only from the lambda,
    // so the check goes on running.
    const auto plant = [&] { QVERIFY(writeAll(fileName, planted)); };

    Recorder recorder;
    TqvTravune component;
    prepare(component, recorder, "/p/release");
    if (beforeCheck)
        QObject::connect(&component, &TqvTravune::OnAfterDownload, &component, plant);
    else
        recorder.beforeLaunch = plant;

    QCOMPARE(component.RunUpdateCheck(), launched);
    // The swapped file stays as it was planted in both rows, which proves that the swap took place
    // and was not undone by the component.
    QCOMPARE(readAll(fileName), planted);
    if (!launched) {
        QVERIFY(recorder.launches.isEmpty());
        QVERIFY(component.ErrorString().startsWith(QStringLiteral("Dosya doğrulanamadı")));
        // A refused copy leaves nothing behind in a private folder.
        QCOMPARE(QDir(m_temp.path()).entryList({"travune-*"}, QDir::Dirs), QStringList());
        // Nothing was launched, so there is no first entry for the lines below to read.
        return;
    }
    QCOMPARE(recorder.launches.size(), 1);
    const QFileInfo copy(recorder.launches.first().value(0));
    QCOMPARE(recorder.launchedBytes, m_release);
    // Nobody else may enter the folder of the file that starts.
    const QFileInfo folder(copy.absolutePath());
    // Masks out the owner's bits; what remains for group and others must be empty.
    QCOMPARE(folder.permissions()
                 & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ReadGroup
                    | QFile::WriteGroup | QFile::ExeGroup),
             QFile::Permissions());
    QVERIFY(QDir(folder.absoluteFilePath()).removeRecursively());
}

// The answer column names the one thing the test does differently, an empty one meaning nothing.
// The events column is the complete sequence up to the stop.
void UpdateCheckTest::failures_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("events");

    const QStringList toFileName = Confirmed + QStringList{"GetClientFileName"};
    // No such page is routed. The error fires twice: for the failed transfer before AfterGetInfo,
    // and for the failed check after it.
    QTest::addRow("page cannot be fetched")
        << QByteArray("/p/missing") << QString()
        << QStringList{"BeforeGetInfo", "DownloadError", "AfterGetInfo", "DownloadError"};
    // The transfer itself succeeds here, so there is one error, after AfterGetInfo.
    QTest::addRow("page lacks the product name")
        << QByteArray("/p/noproduct") << QString() << PageRead + QStringList{"DownloadError"};
    QTest::addRow("offer not newer")
        << QByteArray("/p/old") << QString() << PageRead + QStringList{"NoUpdateFound"};
    QTest::addRow("update refused")
        << QByteArray("/p/release") << "refuse" << PageRead + QStringList{"UpdateAvailable"};
    QTest::addRow("dialog not confirmed")
        << QByteArray("/p/release") << "cancel-dialog" << Confirmed;
    // The check stops before AfterShowInfo when no form can be made.
    QTest::addRow("no dialog available")
        << QByteArray("/p/release") << "no-dialog"
        << PageRead + QStringList{"UpdateAvailable", "BeforeShowInfo"};
    QTest::addRow("download file exists")
        << QByteArray("/p/release") << "existing-file"
        << toFileName + QStringList{"ClientFileExists", "DownloadError"};
    // GetClientFileName still fires before the refusal, which gives the application the chance to
    // supply a path of its own.
    QTest::addRow("client file name refused")
        << QByteArray("/p/badname") << QString() << toFileName + QStringList{"DownloadError"};
    QTest::addRow("no client file name")
        << QByteArray("/p/noname") << QString() << toFileName + QStringList{"DownloadError"};
    // Progress is seen but AfterDownload is not, because the file did not arrive whole.
    QTest::addRow("download one byte short")
        << QByteArray("/p/short") << QString()
        << toFileName + QStringList{"BeforeDownload", "Download", "DownloadError"};
    // Ends without DownloadError: cancelling is not reported as an error event, though ErrorString
    // is still set.
    QTest::addRow("download cancelled") << QByteArray("/p/release") << "cancel-download"
                                        << toFileName + QStringList{"BeforeDownload", "Download"};
    // The file itself arrives, but AfterDownload is held back because its signature does not.
    QTest::addRow("signature missing")
        << QByteArray("/p/unsigned") << QString()
        << toFileName + QStringList{"BeforeDownload", "Download", "DownloadError"};
}

void UpdateCheckTest::failures()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, answer);
    QFETCH(QStringList, events);

    Recorder recorder;
    // An answer that matches none of these names leaves the Recorder at its defaults.
    recorder.canUpdate = answer != u"refuse";
    recorder.dialogAccepts = answer != u"cancel-dialog";
    recorder.cancelDownload = answer == u"cancel-download";
    const QByteArray existing = "eski dosya";
    if (answer == u"existing-file")
        QVERIFY(writeAll(tempFile("release.bin"), existing));
    TqvTravune component;
    prepare(component, recorder, page);
    if (answer == u"no-dialog")
        component.SetInfoFormFactory({}); // and no application-wide factory either

    QVERIFY(!component.RunUpdateCheck());
    QCOMPARE(recorder.events, events);
    QVERIFY(!recorder.wrongSender);
    QVERIFY(!component.Busy());
    // Succeeded tells the outcome of the last transfer: the page's, unless the download began.
    if (events.contains("GetClientFileName") || events.contains("DownloadError"))
        QVERIFY(!component.Succeeded());
    QVERIFY(recorder.launches.isEmpty());
    // Whatever stopped the check can be told to the user.
    if (events.last() == u"DownloadError" || answer == u"cancel-download" || answer == u"no-dialog")
        QVERIFY2(!component.ErrorString().isEmpty(), qPrintable(component.ErrorString()));
    // A cancelled download leaves nothing behind.
    if (answer == u"cancel-download")
        QVERIFY(!QFile::exists(tempFile("release.bin"))
                && !QFile::exists(tempFile("release.bin.minisig")));
    // The options lack uoOverwrite and the handler gives no answer, so the preset of false stands
    // and the old content must survive.
    if (answer == u"existing-file") {
        QCOMPARE(recorder.overwritePreset, std::optional<bool>(false));
        QCOMPARE(readAll(tempFile("release.bin")), existing);
    }
}

// A key column of publisher stands for the real key; other text is passed to the component as it
// is. The refused rows spoil the file, the signature or the key, one thing at a time.
void UpdateCheckTest::authenticity_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("launched");

    QTest::addRow("good signature") << QByteArray("/p/release") << "publisher" << true;
    QTest::addRow("a changed byte") << QByteArray("/p/tampered") << "publisher" << false;
    QTest::addRow("signed with another key") << QByteArray("/p/foreign") << "publisher" << false;
    QTest::addRow("malformed signature") << QByteArray("/p/malformed") << "publisher" << false;
    // Without a key the update is refused, even though the file and its signature match.
    QTest::addRow("no publisher key") << QByteArray("/p/release") << "" << false;
    QTest::addRow("malformed publisher key")
        << QByteArray("/p/release") << "untrusted comment: x\nRWQ=\n"
        << false;
}

void UpdateCheckTest::authenticity()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, key);
    QFETCH(bool, launched);

    Recorder recorder;
    TqvTravune component;
    prepare(component, recorder, page);
    // Replaces the good key that prepare has just set.
    component.SetPublisherKey(key == u"publisher" ? QString::fromUtf8(m_publicKey) : key);

    // In the refused rows AfterDownload has already fired, since verification follows it. The
    // failure therefore shows as one DownloadError after the complete download sequence.
    QCOMPARE(component.RunUpdateCheck(), launched);
    QVERIFY(!component.Busy());
    if (launched) {
        QCOMPARE(recorder.events, Downloaded + QStringList({"Launch", "Terminate"}));
        QCOMPARE(recorder.launches.size(), 1);
    } else {
        // Fails closed: nothing launched, the application left running, a failed download.
        QCOMPARE(recorder.events, Downloaded + QStringList{"DownloadError"});
        QVERIFY(recorder.launches.isEmpty());
        QVERIFY(!component.Succeeded());
        QVERIFY2(component.ErrorString().startsWith(QStringLiteral("Dosya doğrulanamadı")),
                 qPrintable(component.ErrorString()));
    }
}

// The last row turns the dialog off, which counts as consent: the download goes ahead without a
// form being made.
void UpdateCheckTest::showInfoAnswers_data()
{
    QTest::addColumn<bool>("showInfo");
    QTest::addColumn<bool>("checkForUpdate");

    QTest::addRow("dialog, checkbox ticked") << true << true;
    QTest::addRow("dialog, checkbox cleared") << true << false;
    QTest::addRow("no dialog, download goes ahead") << false << true;
}

void UpdateCheckTest::showInfoAnswers()
{
    QFETCH(bool, showInfo);
    QFETCH(bool, checkForUpdate);

    Recorder recorder;
    recorder.showInfo = showInfo;
    recorder.checkForUpdate = checkForUpdate;
    TqvTravune component;
    prepare(component, recorder, "/p/release", uoOverwrite);

    QVERIFY(component.RunUpdateCheck());
    QVERIFY(recorder.events.endsWith("AfterDownload"));
    QCOMPARE(recorder.formsMade, showInfo ? 1 : 0);
    QCOMPARE(recorder.events.contains("ShowModal"), showInfo);
    if (showInfo) {
        // Fired before the dialog shows, with the checkbox as the handler left the flag.
        QCOMPARE(recorder.afterShowInfo, std::optional<bool>(checkForUpdate));
        // The two must be neighbours, with nothing fired between the event and the dialog.
        QCOMPARE(recorder.events.indexOf("AfterShowInfo") + 1,
                 recorder.events.indexOf("ShowModal"));
    } else {
        // Must still be unset, since without a dialog AfterShowInfo does not fire.
        QVERIFY(!recorder.afterShowInfo);
    }
}

// Runs two checks on one component. The form made by the first is kept for the second, but the
// captions have to be passed to it again, because the application may have changed them in
// between.
void UpdateCheckTest::dialogReusedWithNewCaptions()
{
    Recorder recorder;
    TqvTravune component;
    // The dialog shows the page the check started from, not where it redirected.
    prepare(component, recorder, "/p/redirect", uoOverwrite);

    QVERIFY(component.RunUpdateCheck());
    travune::InfoForm *first = component.InfoForm();
    QVERIFY(first);
    QCOMPARE(recorder.form->url, m_server.url("/p/redirect"));

    component.InfoCaption().SetOkButton(QStringLiteral("&Yükle"));
    component.InfoCaption().SetCancelButton(QStringLiteral("&Sonra"));
    component.InfoCaption().SetCheckForUpdate(
        QStringLiteral("Gelecekte de yeni sürüm kontrolü yap"));
    // Ends the second check at the dialog, before the file stored by the first could raise
    // ClientFileExists.
    recorder.dialogAccepts = false;
    QVERIFY(!component.RunUpdateCheck());
    QCOMPARE(component.InfoForm(), first);
    QCOMPARE(recorder.formsMade, 1);
    QCOMPARE(recorder.form->captions,
             (QStringList{"&Yükle", "&Sonra", "Gelecekte de yeni sürüm kontrolü yap"}));
    QCOMPARE(recorder.events.count("ShowModal"), 2);
}

// An unset overwrite means that the handler leaves the flag alone; a set one overrides the option
// in either direction. The moved row also changes the path.
void UpdateCheckTest::existingFileAnswers_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<std::optional<bool>>("overwrite");
    QTest::addColumn<bool>("moved");

    QTest::addRow("uoOverwrite answers yes") << int(uoOverwrite) << std::optional<bool>() << false;
    QTest::addRow("handler answers yes") << 0 << std::optional<bool>(true) << false;
    QTest::addRow("handler answers no despite uoOverwrite")
        << int(uoOverwrite) << std::optional<bool>(false) << false;
    QTest::addRow("handler moves the download") << 0 << std::optional<bool>(true) << true;
}

void UpdateCheckTest::existingFileAnswers()
{
    QFETCH(int, options);
    QFETCH(std::optional<bool>, overwrite);
    QFETCH(bool, moved);

    const QByteArray existing = "eski dosya";
    const QString fileName = tempFile("release.bin");
    QVERIFY(writeAll(fileName, existing));
    Recorder recorder;
    recorder.overwrite = overwrite;
    const QString movedName = tempFile("başka ad.bin");
    if (moved)
        recorder.existingFileName = movedName;
    TqvTravune component;
    prepare(component, recorder, "/p/release", TqvUpdateOptions::fromInt(options));

    // What the handler said, or else the option. With uoOverwrite set, unset gives true and false
    // gives false; with options 0, true gives true.
    const bool replaced =
        overwrite.value_or(TqvUpdateOptions::fromInt(options).testFlag(uoOverwrite));
    QCOMPARE(component.RunUpdateCheck(), replaced);
    QCOMPARE(recorder.overwritePreset,
             std::optional<bool>(TqvUpdateOptions::fromInt(options).testFlag(uoOverwrite)));
    const QString target = moved ? movedName : fileName;
    // The file at the original name changes only when it is itself the target. A moved download
    // must leave it with the old content.
    QCOMPARE(readAll(fileName), replaced && !moved ? m_release : existing);
    if (replaced) {
        QCOMPARE(readAll(target), m_release);
        QCOMPARE(recorder.afterDownload, target);
        QCOMPARE(component.DownloadFileName(), target);
    }
}

// The page's name on its own ends in an error, as the failures rows show, so success here must
// come from the handler's path. The folder lies outside the download folder and the name contains
// a space, and neither may be altered.
void UpdateCheckTest::handlerPathUsedUnchanged()
{
    // Even where the page's own name is refused, a path from the application is used as given.
    QTemporaryDir elsewhere;
    QVERIFY(elsewhere.isValid());
    const QString fileName = elsewhere.filePath(QStringLiteral("Yeni Belvane.exe"));
    Recorder recorder;
    recorder.clientFileName = fileName;
    TqvTravune component;
    prepare(component, recorder, "/p/badname");

    QVERIFY(component.RunUpdateCheck());
    QCOMPARE(recorder.beforeDownload, fileName);
    QCOMPARE(readAll(fileName), m_release);
    QCOMPARE(readAll(fileName + ".minisig"), m_signature);
    // Started from its verified private copy, under the same name.
    QCOMPARE(recorder.launches.size(), 1);
    QCOMPARE(QFileInfo(recorder.launches.first().value(0)).fileName(),
             QStringLiteral("Yeni Belvane.exe"));
    QCOMPARE(recorder.launches.first().value(1), QString::fromUtf8(RunParameters));
    QCOMPARE(recorder.launchedBytes, m_release);
}

// The expected result is the part after the last slash, backslash or drive colon, so Windows and
// Unix paths are reduced alike on either platform. An empty result means the name is refused.
void UpdateCheckTest::clientFileNameReduced_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reduced");

    QTest::addRow("plain") << "Belvane Kurulum 2.0.exe"
                           << "Belvane Kurulum 2.0.exe";
    QTest::addRow("parent folder") << "../x"
                                   << "x";
    QTest::addRow("deep parent folders") << "../../etc/release.bin"
                                         << "release.bin";
    QTest::addRow("drive and folders") << "C:\\x\\y.exe"
                                       << "y.exe";
    // No separator follows the drive, so the colon itself has to act as one.
    QTest::addRow("drive-relative") << "C:y.exe"
                                    << "y.exe";
    QTest::addRow("absolute path") << "/etc/passwd"
                                   << "passwd";
    QTest::addRow("sub-folder") << "a/b"
                                << "b";
    QTest::addRow("UNC path") << "\\\\sunucu\\pay\\kur.exe"
                              << "kur.exe";
    QTest::addRow("empty") << ""
                           << "";
    QTest::addRow("dot") << "."
                         << "";
    QTest::addRow("dot dot") << ".."
                             << "";
    // The last part counts after the cut: x/.. leaves .. and that is refused.
    QTest::addRow("ends in dot dot") << "x/.."
                                     << "";
    QTest::addRow("ends in a separator") << "kur/"
                                         << "";
    // A control character refuses the whole name; it is not simply removed, which would have left
    // ab.exe.
    QTest::addRow("tab") << "a\tb.exe"
                         << "";
    QTest::addRow("newline") << "a\nb.exe"
                             << "";
    // Put together from QChar, because a plain literal would end at the NUL.
    QTest::addRow("NUL") << QString(QStringLiteral("a") + QChar(0) + QStringLiteral("b.exe")) << "";
    // Split into two literals because a hex escape takes in all hex digits that follow, and the b
    // of b.exe is one.
    QTest::addRow("DEL") << "a\x7f"
                            "b.exe"
                         << "";
    // Built from QChar, since a lone byte 0x85 in a literal is not valid UTF-8 and would not
    // become this character.
    QTest::addRow("C1 control") << QString(QStringLiteral("a") + QChar(0x85)
                                           + QStringLiteral("b.exe"))
                                << "";
}

void UpdateCheckTest::clientFileNameReduced()
{
    QFETCH(QString, name);
    QFETCH(QString, reduced);
    QCOMPARE(travune::ClientFileName::reduce(name), reduced);
}

// Starts a second check from inside a progress event of the first. The second must return false at
// once and fire nothing, and the first must finish as if undisturbed.
void UpdateCheckTest::secondCheckDuringTransferRefused()
{
    Recorder recorder;
    TqvTravune component;
    prepare(component, recorder, "/p/release", uoOverwrite);
    std::optional<bool> nested;
    bool busyInside = false;
    QObject::connect(&component, &TqvTravune::OnDownload, &component,
                     [&](TqvTravune *, qint32, qint32) {
                         // Unset until the nested call has returned, so the attempt is made at the
                         // first progress event and skipped at later ones.
                         if (nested)
                             return;
                         busyInside = component.Busy();
                         // The Recorder's handler was connected first, so the current Download is
                         // already counted and a difference can come only from the nested check.
                         const qsizetype before = recorder.events.size();
                         nested = component.RunUpdateCheck();
                         if (recorder.events.size() != before)
                             recorder.wrongSender = true; // the refused check fired something
                     });

    QVERIFY(component.RunUpdateCheck());
    QCOMPARE(nested, std::optional<bool>(false));
    QVERIFY(busyInside);
    QVERIFY(!recorder.wrongSender);
    QCOMPARE(recorder.events, Downloaded);
    QVERIFY(!component.Busy());
}

void UpdateCheckTest::handlerErrorReachesCaller_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("message"); // empty: the silent form
    QTest::addRow("OnBeforeGetInfo") << "BeforeGetInfo"
                                     << "işleyici hatası";
    QTest::addRow("OnUpdateAvailable") << "UpdateAvailable"
                                       << "işleyici hatası";
    QTest::addRow("OnBeforeShowInfo, silent") << "BeforeShowInfo"
                                              << "";
    QTest::addRow("OnBeforeDownload") << "BeforeDownload"
                                      << "işleyici hatası";
    QTest::addRow("OnAfterDownload") << "AfterDownload"
                                     << "işleyici hatası";
}

// A handler's error stops the check right after its event, with no event of its own, and the
// caller gets it; nothing is launched and the next check runs normally.
void UpdateCheckTest::handlerErrorReachesCaller()
{
    // The five rows raise the error at different stages. Whichever stage it is, the raised event
    // must be the last one recorded.
    QFETCH(QString, event);
    QFETCH(QString, message);

    Recorder recorder;
    TqvTravune component;
    prepare(component, recorder, "/p/release", uoOverwrite);
    // Kept so that the raising handler can be removed before the second run.
    QMetaObject::Connection raising;
    // The Recorder's handler runs ahead of this one, so the event is in the list before the error
    // is raised.
    const auto raise = [&] { component.RaiseHandlerError(message); };
    if (event == u"BeforeGetInfo")
        raising = connect(&component, &TqvTravune::OnBeforeGetInfo, &component,
                          [&](TqvTravune *) { raise(); });
    else if (event == u"UpdateAvailable")
        raising = connect(&component, &TqvTravune::OnUpdateAvailable, &component,
                          [&](TqvTravune *, const QString &, const QString &, bool &) { raise(); });
    else if (event == u"BeforeShowInfo")
        raising = connect(&component, &TqvTravune::OnBeforeShowInfo, &component,
                          [&](TqvTravune *, bool &, bool &) { raise(); });
    else if (event == u"BeforeDownload")
        raising = connect(&component, &TqvTravune::OnBeforeDownload, &component,
                          [&](TqvTravune *, const QString &) { raise(); });
    else
        raising = connect(&component, &TqvTravune::OnAfterDownload, &component,
                          [&](TqvTravune *, const QString &) { raise(); });

    QVERIFY(!component.RunUpdateCheck());
    // The optional holds a value even when the message is empty, which tells a silent error from
    // no error.
    QCOMPARE(component.HandlerError(), std::optional<QString>(message));
    QVERIFY(!component.Busy());
    QCOMPARE(recorder.events.last(), event);
    if (event == u"BeforeDownload")
        QVERIFY(!QFile::exists(tempFile("release.bin")));

    // The next check runs normally.
    disconnect(raising);
    // The Recorder only appends, so the first run's events must go before the lists are compared
    // again.
    recorder.events.clear();
    // After the OnAfterDownload row the file is still there. uoOverwrite would allow replacing it,
    // but ClientFileExists would fire and the sequence would no longer equal Downloaded.
    QFile::remove(tempFile("release.bin"));
    QVERIFY(component.RunUpdateCheck());
    // A new check must clear the error left by the one before.
    QVERIFY(!component.HandlerError());
    QCOMPARE(recorder.events, Downloaded);
}

// The problem column selects what the test breaks locally; it is empty where the server's length
// header is the cause. The reason is a fragment that ErrorString must contain, and for the two
// length rows it is the header value itself.
void UpdateCheckTest::downloadCannotBeStored_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("reason"); // part of ErrorString

    QTest::addRow("temporary folder missing") << QByteArray("/p/release") << "missing-folder"
                                              << "Geçici klasör";
    QTest::addRow("temporary folder is a file") << QByteArray("/p/release") << "file-folder"
                                                << "dosya var";
    QTest::addRow("temporary folder not writable") << QByteArray("/p/release") << "immutable-folder"
                                                   << "yazılamıyor";
    QTest::addRow("disk full") << QByteArray("/p/release") << "file-size-limit"
                               << "disk dolu";
    QTest::addRow("signature file cannot be written")
        << QByteArray("/p/release") << "signature-folder"
        << "İmza dosyası";
    QTest::addRow("length over 2 GiB") << QByteArray("/p/huge") << ""
                                       << "2147483648";
    QTest::addRow("malformed length") << QByteArray("/p/badlength") << ""
                                      << "5k";
}

// Every way the download cannot be stored ends the check with OnDownloadError and a reason, and
// leaves no partial file behind.
void UpdateCheckTest::downloadCannotBeStored()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, problem);
    QFETCH(QString, reason);

    const QByteArray savedTemp = qgetenv("TMPDIR");
    QString immutable;
    // Runs on each way out, including the early returns of QVERIFY and QSKIP. A TMPDIR left
    // changed would break the tests that follow, and a folder left immutable could not be deleted
    // with the temporary folder.
    const auto restore = qScopeGuard([&] {
        qputenv("TMPDIR", savedTemp);
        if (!immutable.isEmpty())
            run(QStringLiteral("chattr"), {QStringLiteral("-i"), immutable}, m_temp.path());
        // init removes plain files and travune-* folders, so this folder would stay and block the
        // signature in later tests.
        if (problem == u"signature-folder")
            QDir(tempFile("release.bin.minisig")).removeRecursively();
    });
    QString folder = m_temp.path();
    if (problem == u"missing-folder") {
        folder = tempFile("yok");
    } else if (problem == u"file-folder") {
        folder = tempFile("dosya");
        QVERIFY(writeAll(folder, "bir dosya"));
    } else if (problem == u"immutable-folder") {
        folder = tempFile("degismez");
        QVERIFY(QDir().mkpath(folder));
        // The immutable flag is used rather than permission bits because it also stops root, who
        // would otherwise be able to write. Where chattr fails the row is skipped.
        if (!run(QStringLiteral("chattr"), {QStringLiteral("+i"), folder}, m_temp.path()))
            QSKIP("this file system has no immutable folders");
        // Noted only once the flag is set, so the guard does not try to clear a flag that was not
        // applied.
        immutable = folder;
    } else if (problem == u"signature-folder") {
        // A folder at the signature's name: the download itself can be stored, but the signature
        // cannot.
        QVERIFY(QDir().mkpath(tempFile("release.bin.minisig")));
    }
    qputenv("TMPDIR", QFile::encodeName(folder));

    Recorder recorder;
    TqvTravune component;
    prepare(component, recorder, page, TqvUpdateOptions(uoRunUpdate) | uoTerminate | uoOverwrite);
    // Starts as true, so the assertion below can pass only if a check ran and returned false.
    bool result = true;
    if (problem == u"file-size-limit") {
#ifdef Q_OS_UNIX
        // Past the limit write() fails with EFBIG, as on a full disk, instead of ending the
        // process.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // By default SIGXFSZ ends the process when a write crosses the limit; ignored, the write
        // returns an error instead.
        const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Lowers the soft limit only. The hard limit stays, so the old value can be restored
        // without privileges. The release is 5425 bytes, so writing it breaks off at 2048.
        small.rlim_cur = 2048;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        result = component.RunUpdateCheck();
        // Put back before the assertions, because the limit covers the whole process and would
        // also hit a test log written to a file.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
#else
        QSKIP("needs setrlimit");
#endif
    } else {
        result = component.RunUpdateCheck();
    }

    QVERIFY(!result);
    QVERIFY(!component.Busy());
    QCOMPARE(recorder.events.last(), QStringLiteral("DownloadError"));
    // Together with the line before: the error is reported once, and nothing follows it.
    QCOMPARE(recorder.events.count(QStringLiteral("DownloadError")), 1);
    QVERIFY(recorder.launches.isEmpty());
    QVERIFY2(component.ErrorString().contains(reason), qPrintable(component.ErrorString()));
    // Nothing half-written stays in the temporary folder.
    QVERIFY(!QFileInfo(tempFile("release.bin")).isFile() || problem == u"signature-folder");
    // Looks in the folder the component was told to use, which differs from m_temp in three of the
    // rows. The signature-folder row is exempt from this check.
    QVERIFY(!QFileInfo(QDir(folder).filePath("release.bin")).isFile()
            || problem == u"signature-folder");
}

// Each row occupies one of the two names the download needs. The kind says with what: a link to an
// existing file, a link to nothing, or a file with a different owner.
void UpdateCheckTest::takenNameNeverWrittenThrough_data()
{
    QTest::addColumn<QString>("name"); // what is already at that name in the temporary folder
    QTest::addColumn<QString>("kind");
    QTest::addRow("link at the download's name") << "release.bin"
                                                 << "link";
    QTest::addRow("link at the signature's name") << "release.bin.minisig"
                                                  << "link";
    QTest::addRow("dangling link at the download's name") << "release.bin"
                                                          << "dangling";
    QTest::addRow("another user's file at the download's name") << "release.bin"
                                                                << "foreign";
}

// A name that is taken in the shared temporary folder is replaced by a new file of this
// process: a link is never followed, another user's file never written into.
void UpdateCheckTest::takenNameNeverWrittenThrough()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);

    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("kurban.txt"));
    const QByteArray victimContent = "dokunulmamalı";
    QVERIFY(writeAll(victim, victimContent));
    const QString taken = tempFile(name);
    if (kind == u"link") {
        QVERIFY(QFile::link(victim, taken));
    } else if (kind == u"dangling") {
        // The target does not exist, so a test for existence that follows links would report the
        // name as free.
        QVERIFY(QFile::link(elsewhere.filePath(QStringLiteral("yok")), taken));
    } else {
#ifdef Q_OS_UNIX
        // Giving a file to a different owner needs root, so this row is skipped for ordinary
        // users.
        if (::geteuid() != 0)
            QSKIP("needs root to make another user's file");
        QVERIFY(writeAll(taken, "başkasının"));
        QVERIFY(::chown(QFile::encodeName(taken).constData(), 4321, 4321) == 0);
        // Writable for others, so its permissions would not stop the component from writing into
        // it; only replacing the file passes the test.
        QVERIFY(QFile::setPermissions(taken, QFile::permissions(taken) | QFile::WriteOther));
#else
        QSKIP("needs chown");
#endif
    }
    Recorder recorder;
    TqvTravune component;
    // uoOverwrite is set so that a taken name does not end the check, as it does in the failures
    // row for an existing file.
    prepare(component, recorder, "/p/release",
            TqvUpdateOptions(uoRunUpdate) | uoTerminate | uoOverwrite);
    QVERIFY2(component.RunUpdateCheck(),
             qPrintable(recorder.events.join(' ') + ": " + component.ErrorString()));

    // If a link had been followed, the release or its signature would now be in this file.
    QCOMPARE(readAll(victim), victimContent);
    QCOMPARE(readAll(tempFile("release.bin")), m_release);
    QCOMPARE(readAll(tempFile("release.bin.minisig")), m_signature);
    // New files of this process in place of what was there (another user's file included).
    for (const QString &made : {tempFile("release.bin"), tempFile("release.bin.minisig")}) {
        const QFileInfo info(made);
        QVERIFY2(!info.isSymLink(), qPrintable(made));
#ifdef Q_OS_UNIX
        // Overwriting the content in place would have kept the old owner, so the owner shows that
        // a new file was created.
        QCOMPARE(info.ownerId(), uint(::geteuid()));
#endif
    }
}

// Creates a QCoreApplication, so the tests run without a display. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(UpdateCheckTest)
#include "tst_updatecheck.moc"
