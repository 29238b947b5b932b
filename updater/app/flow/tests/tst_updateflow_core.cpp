/*
 * Runs complete update checks through TqvTravune and UpdateFlow without a window, and compares the
 * boxes asked for, the bytes of the installed program and the number of end requests with what
 * each case expects. Keys, release and signatures are made once; the program folder and the HTTP
 * server are renewed for each data row. A test first publishes a page, a file and a signature with
 * offer(), then builds a Rig on the installed copy, and then calls run(). Hooks in the Rig let a
 * test ask for the close from inside a running check.
 */
#include "flow/UpdateFlow.h"

#include "core/qvTravune.h"
#include "replace/ProgramReplacer.h"
#include "support/FileContents.h"
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testsupport::readAll;
using testsupport::TestHttpServer;
using testsupport::writeAll;
using travune::UpdateFlow;

namespace {

// True only when the tool started, ended by itself within 60 seconds and returned 0; a missing
// executable also ends up as false, because the wait fails.
bool minisign(const QStringList &arguments)
{
    // With the null device as input, a prompt reads end of file at once instead of waiting for
    // someone to type.
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(QStringLiteral("minisign"), arguments);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The component and the flow wired as the updater's window wires them, with the boxes
// recorded instead of shown.
struct Rig
{
    // Declared before the flow, which is built on it: members are destroyed in reverse order, so
    // the flow goes first. The callbacks and connections capture this, so a Rig has to stay where
    // it was made.
    TqvTravune component;
    std::unique_ptr<UpdateFlow> flow;
    QStringList boxes; // "question", "error: ...", "message: ..."
    // Counts the calls to close the open boxes. It also steers the question's answer: once it is
    // above 0, the question counts as declined.
    int questionsClosed = 0;
    int replaced = 0;
    int terminated = 0;
    // Both hooks are optional and run inside the flow's own calls, so a requestClose() made from
    // them reaches the flow in the middle of its work.
    std::function<void()> duringQuestion;
    std::function<void(qint32 downloaded)> duringDownload;

    Rig(const QString &target, const QString &page)
    {
        // The same options as the main window sets, so the flow meets the component in the state
        // it has in the updater.
        component.SetOptions(TqvUpdateOptions(uoTerminate) | uoOverwrite);
        component.ProductInfo().SetVersionFormat(vfString);
        // The installed version is given here as text and not read from the target file. Page
        // versions are compared with this 1.0.5.
        component.ProductInfo().SetVersion(QStringLiteral("1.0.5"));
        component.ProductInfo().SetURL(page);
        flow = std::make_unique<UpdateFlow>(
            component,
            UpdateFlow::Callbacks{
                [this](const QString &, const QString &) {
                    // Recorded before the hook runs, so the question is in the list even when the
                    // hook closes the flow. The hook must also come before the return, because the
                    // answer depends on whether it raised questionsClosed.
                    boxes << QStringLiteral("question");
                    if (duringQuestion)
                        duringQuestion();
                    // A box closed by the flow answers as declined.
                    return questionsClosed == 0;
                },
                [this] {
                    boxes << QStringLiteral("copy warning");
                    return travune::replace::CopyFailureAnswer::Abort;
                },
                [this](const QString &text) { boxes << QStringLiteral("error: ") + text; },
                [this](const QString &text) { boxes << QStringLiteral("message: ") + text; },
                [this] { ++questionsClosed; },
                [this] { ++replaced; },
                [this] { ++terminated; },
            });
        flow->setTargetFile(target);
        // The information form is switched off, since these tests run without a GUI application.
        QObject::connect(&component, &TqvTravune::OnBeforeShowInfo, &component,
                         [](TqvTravune *, bool &showInfo, bool &) { showInfo = false; });
        QObject::connect(&component, &TqvTravune::OnDownloadError, &component,
                         [this](TqvTravune *c) { flow->downloadError(c->ErrorString()); });
        QObject::connect(&component, &TqvTravune::OnNoUpdateFound, &component,
                         [this](TqvTravune *) { flow->noUpdateFound(); });
        QObject::connect(
            &component, &TqvTravune::OnUpdateAvailable, &component,
            [this](TqvTravune *, const QString &actual, const QString &newer, bool &canUpdate) {
                canUpdate = flow->confirmUpdate(actual, newer);
            });
        // Progress reported before this signal is held back from the hook, so duringDownload
        // starts with the file and not with the page. The flag is not reset, which ties a Rig to
        // one run.
        QObject::connect(&component, &TqvTravune::OnBeforeDownload, &component,
                         [this](TqvTravune *, const QString &) { downloading = true; });
        QObject::connect(&component, &TqvTravune::OnDownload, &component,
                         [this](TqvTravune *, qint32, qint32 downloaded) {
                             if (downloading && duringDownload)
                                 duringDownload(downloaded);
                         });
        QObject::connect(&component, &TqvTravune::OnAfterDownload, &component,
                         [this](TqvTravune *c, const QString &fileName) {
                             flow->afterDownload(fileName, c->WebVersion());
                         });
    }

private:
    bool downloading = false;
};

} // namespace

// Members filled by initTestCase() are only read afterwards, so rows can't influence each other
// through them. What a run may change lies in m_dir, which init() fills anew.
class TestUpdateFlowCore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void closeWithoutCheck();
    void closeDuringCheck_data();
    void closeDuringCheck();
    void outcomes_data();
    void outcomes();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    void offer(const QByteArray &version, const QByteArray &signature);

    QTemporaryDir m_keys;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestHttpServer> m_server;
    QByteArray m_installed;
    QByteArray m_release;
    QByteArray m_signature;
    QByteArray m_otherSignature;
};

void TestUpdateFlowCore::initTestCase()
{
    // A proxy set in the environment could take the requests meant for the test server, so the
    // variables are removed before any request is made.
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("minisign")).isEmpty());
    QVERIFY(m_keys.isValid());
    const QString k = m_keys.path() + QLatin1Char('/');
    // Two key pairs without a password (-W), so that signing later needs no input. The first one
    // plays the publisher, the second a stranger whose public key is not put beside the program.
    for (const char *key : {"yayinci", "baska"})
        QVERIFY(minisign({"-G", "-W", "-f", "-p", k + key + ".pub", "-s", k + key + ".key"}));
    // The test's own executable serves as the installed program: a real binary whose bytes differ
    // from the release.
    m_installed = readAll(QCoreApplication::applicationFilePath());
    // Bytes behind the program are its own: a larger release makes many progress reports.
    m_release = readAll(QStringLiteral(RELEASE_PROGRAM)) + QByteArray(256 * 1024, '\x5a');
    QVERIFY(!m_installed.isEmpty());
    QVERIFY(writeAll(k + "tool", m_release));
    // Both signings write to tool.minisig, so the first signature has to be read before the second
    // one replaces it.
    QVERIFY(minisign({"-S", "-s", k + "yayinci.key", "-m", k + "tool"}));
    m_signature = readAll(k + "tool.minisig");
    QVERIFY(minisign({"-S", "-s", k + "baska.key", "-m", k + "tool"}));
    m_otherSignature = readAll(k + "tool.minisig");
    // Equal signatures would mean that the second signing left the old file in place, and the row
    // with the foreign signature would then prove nothing.
    QVERIFY(!m_signature.isEmpty() && m_signature != m_otherSignature);
}

void TestUpdateFlowCore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(path("Uygulama")));
    QVERIFY(QDir().mkpath(path("gecici")));
    QVERIFY(writeAll(path("Uygulama/tool"), m_installed));
    // The publisher's public key goes beside the program under the program's name plus ".pub".
    QVERIFY(QFile::copy(m_keys.filePath("yayinci.pub"), path("Uygulama/tool.pub")));
    qputenv("TMPDIR", QFile::encodeName(path("gecici")));
    m_server = std::make_unique<TestHttpServer>();
    QVERIFY(m_server->isListening());
}

void TestUpdateFlowCore::cleanup()
{
    m_server.reset();
    m_dir.reset();
}

// The version is only what the page claims; the file served is m_release in every case. This is
// how a page can offer 1.0.9 while the file itself says 1.0.7. The signature is served under the
// download address plus ".minisig". Needs the server from init().
void TestUpdateFlowCore::offer(const QByteArray &version, const QByteArray &signature)
{
    const QByteArray page = "<HTML><HEAD>\n<META NAME=\"qvProduct\" CONTENT=\"Deneme\">\n"
                            "<META NAME=\"qvVersion\" CONTENT=\""
                            + version + "\">\n<META NAME=\"qvDownload\" CONTENT=\""
                            + m_server->url("/d/tool").toEncoded()
                            + "\">\n<META NAME=\"qvClientSideName\" CONTENT=\"tool\">\n"
                              "</HEAD><BODY></BODY></HTML>\n";
    m_server->route("/g.html", TestHttpServer::ok(page));
    m_server->route("/d/tool", TestHttpServer::ok(m_release));
    m_server->route("/d/tool.minisig", TestHttpServer::ok(signature));
}

void TestUpdateFlowCore::closeWithoutCheck()
{
    Rig rig(path("Uygulama/tool"), m_server->url("/g.html").toString());
    // With no check running there is nothing to wind down: the window may close at once, no box is
    // closed and no close request stays pending.
    QCOMPARE(rig.flow->requestClose(), UpdateFlow::CloseAnswer::CloseNow);
    QCOMPARE(rig.questionsClosed, 0);
    QVERIFY(!rig.flow->closeRequested());
}

void TestUpdateFlowCore::closeDuringCheck_data()
{
    QTest::addColumn<bool>("whileAsking");
    QTest::addRow("while the question shows") << true;
    QTest::addRow("while the file downloads") << false;
}

// The check winds down without a further box, leaves nothing behind, and ends the updater once.
void TestUpdateFlowCore::closeDuringCheck()
{
    QFETCH(bool, whileAsking);
    offer("1.0.7", m_signature);
    Rig rig(path("Uygulama/tool"), m_server->url("/g.html").toString());
    // Stays empty if the hook is not reached, so the comparison after the run also proves that the
    // close happened. Progress comes repeatedly, and only the first call asks the flow.
    std::optional<UpdateFlow::CloseAnswer> answer;
    const auto close = [&] {
        if (!answer)
            answer = rig.flow->requestClose();
    };
    if (whileAsking)
        rig.duringQuestion = close;
    else
        rig.duringDownload = [&](qint32 downloaded) {
            // The release is at least 256 KiB long, so a close just past 64 KiB falls in the
            // middle of the transfer, with data already received and more to come.
            if (downloaded > 64 * 1024)
                close();
        };

    rig.flow->run();
    QCOMPARE(answer, std::optional(UpdateFlow::CloseAnswer::CloseAndWindUp));
    // One call is expected in both rows, even in the download row, where the question has already
    // been answered with yes.
    QCOMPARE(rig.questionsClosed, 1);
    QCOMPARE(rig.boxes, QStringList{"question"});
    QCOMPARE(rig.terminated, 1);
    QVERIFY(!rig.component.Busy());
    // init() points TMPDIR at this folder, so an empty listing, hidden entries included, means
    // that the stopped check removed its working files.
    QCOMPARE(QDir(path("gecici")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    QCOMPARE(readAll(path("Uygulama/tool")), m_installed);
}

void TestUpdateFlowCore::outcomes_data()
{
    // The column lastBox holds only the beginning of the last box's text, so a row can leave the
    // detailed reason open, as the foreign signature does with "error: ".
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("publisherSigned");
    QTest::addColumn<QString>("lastBox");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("terminated");

    QTest::addRow("installed") << QByteArray("1.0.7") << true
                               << "message: " + travune::replace::ProgramReplacer::successMessage()
                               << true << 1;
    QTest::addRow("signed by someone else")
        << QByteArray("1.0.7") << false << "error: " << false << 1;
    QTest::addRow("labelled as another version")
        << QByteArray("1.0.9") << true << "error: Dosya doğrulanamadı: dosyanın sürümü 1.0.7"
        << false << 1;
    // 1.0.5 equals the version set in the Rig. This outcome does not end the updater, hence 0 end
    // requests, whereas a refused file does end it.
    QTest::addRow("no newer version")
        << QByteArray("1.0.5") << true << "error: Henüz yeni sürüm yok!" << false << 0;
}

void TestUpdateFlowCore::outcomes()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, publisherSigned);
    QFETCH(QString, lastBox);
    QFETCH(bool, installed);
    QFETCH(int, terminated);
    offer(version, publisherSigned ? m_signature : m_otherSignature);
    Rig rig(path("Uygulama/tool"), m_server->url("/g.html").toString());

    rig.flow->run();
    // Checked first because last() must not be called on an empty list.
    QVERIFY(!rig.boxes.isEmpty());
    QVERIFY2(rig.boxes.last().startsWith(lastBox), qPrintable(rig.boxes.last()));
    QCOMPARE(rig.terminated, terminated);
    QCOMPARE(rig.replaced, installed ? 1 : 0);
    QCOMPARE(readAll(path("Uygulama/tool")), installed ? m_release : m_installed);
    // Selects the refused downloads: nothing installed, yet the updater ends. Their message has to
    // close by saying that the program was not updated; the row without a newer version has 0 end
    // requests and is left out.
    if (!installed && terminated)
        QVERIFY2(rig.boxes.last().endsWith(QStringLiteral("Program güncellenmedi.")),
                 qPrintable(rig.boxes.last()));
}

// Creates a QCoreApplication only, so the tests need no display.
QTEST_GUILESS_MAIN(TestUpdateFlowCore)
#include "tst_updateflow_core.moc"
