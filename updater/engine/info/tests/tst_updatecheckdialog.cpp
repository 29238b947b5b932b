/*
 * Runs whole update checks of the component against a local server, with the real dialog in place
 * of a stub. RunUpdateCheck() blocks while its dialog is open, so driveDialog is called first: it
 * hooks OnAfterShowInfo, queues a timer for the dialog's event loop, and there records what is
 * shown and sends the closing key. The recorded values are compared after the check has returned.
 */
#include "info/InfoPageView.h"
#include "info/ShowInfoUpdateForm.h"
#include "info/qvTravuneInfo.h"
#include "support/TestHttpServer.h"

#include "core/qvTravune.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using testsupport::TestHttpServer;

namespace {

// The values are inserted as they are, so they must not contain a double quote.
QByteArray tag(const QByteArray &name, const QByteArray &value)
{
    return "<META NAME=\"" + name + "\" CONTENT=\"" + value + "\">\r\n";
}

// What one shown dialog looked like when the test closed it.
struct Shown
{
    // Kept for comparing the dialogs of two checks. The defaults below describe a dialog that was
    // not reached or timed out.
    Tfrm_ShowInfoUpdate *dialog = nullptr;
    bool keySent = false;
    bool loaded = false;
    QString title;
    QStringList captions;
};

} // namespace

// The component with the real information dialog: made on the first check, reused by the next.
class UpdateCheckDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondCheckReusesDialog();
    void dialogFetchesWithTheCredentials();

private:
    // Closes the dialog of the running check with `key` once it shows the loaded page.
    void driveDialog(TqvTravune &component, Qt::Key key, Shown &shown);

    TestHttpServer m_server;
    QTemporaryDir m_temp;
    // Kept as a member so that the guarded page of the last test serves exactly the same content.
    QByteArray m_page;
};

void UpdateCheckDialogTest::initTestCase()
{
    for (const char *name :
         {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_server.isListening());
    QVERIFY(m_temp.isValid());
    // Qt takes its temporary path from TMPDIR on Unix, so such files end up in a directory that
    // goes away with the test object. It has to be set before the first check runs.
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));

    // Built at run time, because the address of the test server is known only once it is
    // listening.
    const QByteArray download = m_server.url("/release.bin").toEncoded();
    m_page = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Belvane 2.0</title>\r\n"
             + tag("qvProduct", "Belvane") + tag("qvVersion", "2.0") + tag("qvDownload", download)
             + tag("qvClientSideName", "release.bin")
             + "</head><body><h1>Yeni sürüm</h1></body></html>\r\n";
    m_server.route("/info.html", TestHttpServer::ok(m_page));
    m_server.route("/release.bin", TestHttpServer::ok(QByteArray(4000, 'x')));
    m_server.route("/release.bin.minisig", TestHttpServer::ok("imza"));
    // Has to come before the first check, since driveDialog expects the component's form to be a
    // ShowInfoUpdateForm.
    travune::ShowInfoUpdateForm::install();
}

void UpdateCheckDialogTest::driveDialog(TqvTravune &component, Qt::Key key, Shown &shown)
{
    // OnAfterShowInfo fires after the page was asked for and before the dialog is shown.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        &component, &TqvTravune::OnAfterShowInfo, this, [&, key, connection](TqvTravune *, bool) {
            // Each call of driveDialog serves one check. Left connected, this handler would run
            // again in the second check and overwrite the first result. The connection is held by
            // a shared pointer because driveDialog has returned by then.
            disconnect(*connection);
            auto *form = dynamic_cast<travune::ShowInfoUpdateForm *>(component.InfoForm());
            if (!form)
                return;
            Tfrm_ShowInfoUpdate *dialog = form->dialog();
            shown.dialog = dialog;
            // Shared with the timer's lambda, which runs after this handler has ended. The page
            // has been requested already, but its result is still to come through the event loop.
            auto finished = std::make_shared<QSignalSpy>(dialog->webBrowser(),
                                                         &travune::InfoPageView::loadFinished);
            QTimer::singleShot(0, dialog, [&shown, dialog, finished, key] {
                if (!QTest::qWaitFor([&] { return dialog->isVisible() && !finished->isEmpty(); },
                                     20000)) {
                    dialog->done(42); // never hang: the check then fails
                    return;
                }
                // Everything is read before the key is sent, while the dialog still shows this
                // check's page and captions.
                shown.loaded = finished->first().first().toBool();
                shown.title = dialog->webBrowser()->documentTitle();
                shown.captions = {dialog->findChild<QPushButton *>("btn_OK")->text(),
                                  dialog->findChild<QPushButton *>("btn_Cancel")->text(),
                                  dialog->findChild<QCheckBox *>("chk_FutureUpdate")->text()};
                QWidget *target = QApplication::focusWidget();
                QTest::keyClick(target ? target : dialog, key);
                shown.keySent = true;
            });
        });
}

void UpdateCheckDialogTest::secondCheckReusesDialog()
{
    TqvTravune component;
    component.ProductInfo().SetURL(m_server.url("/info.html").toString());
    component.SetOptions(uoOverwrite);

    Shown first;
    driveDialog(component, Qt::Key_Return, first);
    // True stands for an accepted dialog, here closed with Enter; the second check ends with Esc
    // and returns false.
    QVERIFY(component.RunUpdateCheck());
    QVERIFY(first.keySent);
    QVERIFY(first.loaded);
    QCOMPARE(first.title, QStringLiteral("Belvane 2.0"));
    QCOMPARE(first.captions,
             (QStringList{"&Tamam", "&Vazgeç", "Gelecekte yeni sürüm kotrolü yap"}));

    // Changed between two checks of the same component, so the second dialog must take over the
    // new captions although it is not built again.
    component.InfoCaption().SetOkButton(QStringLiteral("&Yükle"));
    component.InfoCaption().SetCancelButton(QStringLiteral("&Sonra"));
    component.InfoCaption().SetCheckForUpdate(
        QStringLiteral("Gelecekte de yeni sürüm kontrolü yap"));
    Shown second;
    driveDialog(component, Qt::Key_Escape, second);
    QVERIFY(!component.RunUpdateCheck());
    QVERIFY(second.keySent);
    // The same address shows that the dialog was kept, and the single view further down that it
    // was not filled with another one.
    QCOMPARE(second.dialog, first.dialog);
    QVERIFY(second.loaded);
    QCOMPARE(second.title, QStringLiteral("Belvane 2.0"));
    QCOMPARE(second.captions,
             (QStringList{"&Yükle", "&Sonra", "Gelecekte de yeni sürüm kontrolü yap"}));
    QCOMPARE(first.dialog->findChildren<travune::InfoPageView *>().size(), 1);
    QVERIFY(!component.Busy());
}

// The page's server asks for a password: the dialog gets it as the check's own fetch does.
void UpdateCheckDialogTest::dialogFetchesWithTheCredentials()
{
    TestHttpServer::Response guarded = TestHttpServer::ok(m_page);
    // The check's own fetch and the dialog's fetch are separate requests, and both need the
    // password: without the first no dialog would be reached, without the second it would not
    // report a loaded page.
    guarded.basicAuth = "ali:gizli";
    m_server.route("/guarded.html", guarded);
    TqvTravune component;
    component.ProductInfo().SetURL(m_server.url("/guarded.html").toString());
    component.SetUserName(QStringLiteral("ali"));
    component.SetPassword(QStringLiteral("gizli"));

    Shown shown;
    driveDialog(component, Qt::Key_Escape, shown);
    QVERIFY(!component.RunUpdateCheck());
    QVERIFY(shown.keySent);
    QVERIFY(shown.loaded);
    QCOMPARE(shown.title, QStringLiteral("Belvane 2.0"));
}

int main(int argc, char *argv[])
{
    // Must exist before the test object, whose server member needs a running application, and is
    // destroyed after it in turn.
    QApplication app(argc, argv);
    UpdateCheckDialogTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_updatecheckdialog.moc"
