/*
 * Tests the button strip from the outside: where the buttons sit, which help request a click
 * produces, and which button Enter and Esc press. A help system that only writes down its requests
 * stands in for the real one, and its return value imitates help that cannot open. Tests that lead
 * to a modal box or dialog prepare a driver first, because the call under test returns only once
 * the box is closed. The key tests need an active window, since the frame asks the application for
 * the focused widget.
 */
#include "support/widgets/ModalBoxDriver.h"
#include "ui/HelpSettings.h"
#include "ui/HelpSystem.h"
#include "ui/MessageDialog.h"
#include "ui/OrjFrameKV.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using testsupport::ModalBoxDriver;

namespace {

// Records the requests instead of opening a browser.
class RecordingHelp : public travune::HelpSystem
{
public:
    bool showContext(int context) override
    {
        requests << QStringLiteral("context %1").arg(context);
        return works;
    }
    bool showKeyword(const QString &keyword) override
    {
        requests << QStringLiteral("keyword %1").arg(keyword);
        return works;
    }
    bool showContents() override
    {
        requests << QStringLiteral("contents");
        return works;
    }
    QStringList requests;
    // The answer to every request; false makes the frame report that help could not be opened.
    bool works = true;
};

} // namespace

class TestFrameButtons : public QObject
{
    Q_OBJECT

private slots:
    void design();
    void anchoredToTheRight_data();
    void anchoredToTheRight();
    void helpRequest_data();
    void helpRequest();
    void helpUsesTheApplicationHelpByDefault();
    void helpThatCannotOpenSaysSo();
    void keys_data();
    void keys();
    void cancelAnswersCancelInAModalForm();
};

void TestFrameButtons::design()
{
    // Never shown or resized, so the geometry is what setupUi and the constructor gave it.
    TFrameButtons frame;
    QCOMPARE(frame.size(), QSize(443, 42));
    struct Expected
    {
        // The common base of QPushButton and QToolButton, so one loop checks all three.
        QAbstractButton *button;
        QRect geometry;
        QString text;
        QString hint;
    };
    const Expected expected[] = {
        {frame.BtnKaydet(), QRect(40, 12, 75, 25), "&Kaydet", "Kaydet ve Çık"},
        {frame.BtnVazgec(), QRect(127, 12, 75, 25), "&Vazgeç", "İşlemden Vazgeç ve Çık"},
        {frame.SpeedButton1(), QRect(214, 12, 25, 25), "", "Bu Pencereyle İlgili Yardım Ekranı"},
    };
    for (const Expected &e : expected) {
        QCOMPARE(e.button->geometry(), e.geometry);
        QCOMPARE(e.button->text(), e.text);
        QCOMPARE(e.button->toolTip(), e.hint);
    }
    // NoFocus keeps the help button out of the tab order, and a click on it leaves the focus where
    // it was.
    QCOMPARE(frame.SpeedButton1()->focusPolicy(), Qt::NoFocus);
    QVERIFY(!frame.SpeedButton1()->autoRaise());
    QVERIFY(frame.BtnKaydet()->isDefault());
    QCOMPARE(frame.BtnKaydet()->nextInFocusChain(), frame.BtnVazgec());
}

void TestFrameButtons::anchoredToTheRight_data()
{
    QTest::addColumn<int>("designWidth");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("expected");
    // The confirm button's gap is 443 - 40 = 403, so at a width of 543 its left is 140.
    QTest::addRow("frame design, wider")
        << 443 << QList<int>{40, 127, 214} << 543 << QList<int>{140, 227, 314};
    QTest::addRow("main window's placement")
        << 452 << QList<int>{241, 328, 415} << 452 << QList<int>{241, 328, 415};
    // The gaps are 211, 124 and 37; 600 less each gives 389, 476 and 563.
    QTest::addRow("main window's placement, wider")
        << 452 << QList<int>{241, 328, 415} << 600 << QList<int>{389, 476, 563};
}

void TestFrameButtons::anchoredToTheRight()
{
    QFETCH(int, designWidth);
    QFETCH(QList<int>, lefts);
    QFETCH(int, width);
    QFETCH(QList<int>, expected);

    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretch takes the spare height, which keeps the frame at the bottom edge.
    layout->addStretch();
    auto *frame = new TFrameButtons(&form);
    layout->addWidget(frame);
    // Set before the layout gives the frame its width, so the final places come from a resize.
    frame->setButtonLefts(designWidth, lefts[0], lefts[1], lefts[2]);
    form.resize(width, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(frame->width(), width);
    QCOMPARE(frame->y() + frame->height(), form.height());
    QCOMPARE(frame->height(), 42);
    QCOMPARE(frame->BtnKaydet()->pos(), QPoint(expected[0], 12));
    QCOMPARE(frame->BtnVazgec()->pos(), QPoint(expected[1], 12));
    QCOMPARE(frame->SpeedButton1()->pos(), QPoint(expected[2], 12));
}

void TestFrameButtons::helpRequest_data()
{
    QTest::addColumn<QVariant>("helpType");
    QTest::addColumn<QVariant>("helpContext");
    QTest::addColumn<QVariant>("helpKeyword");
    QTest::addColumn<bool>("onPanel");
    QTest::addColumn<QString>("request");

    // An invalid QVariant given to setProperty leaves the form without that dynamic property, so
    // such a row tests an undeclared setting.
    const QVariant none;
    QTest::addRow("no settings") << none << none << none << false << "contents";
    QTest::addRow("context 0") << QVariant(1) << QVariant(0) << none << false << "contents";
    // Only a number above 0 names a context; 0 and less ask for the contents.
    QTest::addRow("context negative") << QVariant(1) << QVariant(-5) << none << false << "contents";
    QTest::addRow("context positive")
        << QVariant(1) << QVariant(1034) << none << false << "context 1034";
    QTest::addRow("context 0 ignores keyword")
        << QVariant(1) << QVariant(0) << QVariant("güncelleme") << false << "contents";
    // With no type declared, the context 7 wins over the keyword.
    QTest::addRow("default type is context")
        << none << QVariant(7) << QVariant("x") << false << "context 7";
    // The number 0 stands for the keyword type, as 1 does for the context type.
    QTest::addRow("keyword") << QVariant(0) << none << QVariant("güncelleme") << false
                             << "keyword güncelleme";
    // The type may also be given as its name in text; the context 25 is then ignored.
    QTest::addRow("keyword by name") << QVariant("htKeyword") << QVariant(25)
                                     << QVariant("mesajlar") << false << "keyword mesajlar";
    QTest::addRow("empty keyword ignores context")
        << QVariant(0) << QVariant(25) << QVariant("") << false << "contents";
    QTest::addRow("frame on a panel on the form")
        << QVariant(1) << QVariant(42) << none << true << "context 42";
}

void TestFrameButtons::helpRequest()
{
    QFETCH(QVariant, helpType);
    QFETCH(QVariant, helpContext);
    QFETCH(QVariant, helpKeyword);
    QFETCH(bool, onPanel);
    QFETCH(QString, request);

    QMainWindow form;
    form.setProperty("HelpType", helpType);
    form.setProperty("HelpContext", helpContext);
    form.setProperty("HelpKeyword", helpKeyword);
    auto *central = new QWidget(&form);
    form.setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    QWidget *parent = central;
    if (onPanel) {
        // The panels' own settings never count, only the form's.
        auto *group = new QGroupBox(central);
        // Were the group's settings read, the request would be "keyword panel" in place of
        // "context 42".
        group->setProperty("HelpType", 0);
        group->setProperty("HelpKeyword", "panel");
        auto *panel = new QFrame(group);
        panel->setProperty("HelpContext", 99);
        new QVBoxLayout(group);
        group->layout()->addWidget(panel);
        new QVBoxLayout(panel);
        layout->addWidget(group);
        parent = panel;
    }
    auto *frame = new TFrameButtons(parent);
    // The frame's own settings would ask for "keyword frame", so they too must stay unread.
    frame->setProperty("HelpType", 0);
    frame->setProperty("HelpKeyword", "frame");
    parent->layout() ? parent->layout()->addWidget(frame) : layout->addWidget(frame);
    QCOMPARE(frame->hostForm(), &form);

    RecordingHelp help;
    frame->setHelpSystem(&help);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(frame->SpeedButton1(), Qt::LeftButton);
    // The whole list is compared, so a second request for one click would fail as well.
    QCOMPARE(help.requests, QStringList{request});
}

void TestFrameButtons::helpUsesTheApplicationHelpByDefault()
{
    RecordingHelp help;
    travune::HelpSystem::setApplication(&help);
    QWidget form;
    travune::HelpSettings::write(&form, {travune::htKeyword, 0, QStringLiteral("hata")});
    // Declared after the form and so destroyed before it, which takes the frame out of the form's
    // children before the form deletes them.
    TFrameButtons frame(&form);
    frame.SpeedButton1Click();
    // Reset before the comparison: a failing QCOMPARE leaves the function at once, and the
    // application would keep a pointer to the destroyed help object.
    travune::HelpSystem::setApplication(nullptr);
    QCOMPARE(help.requests, QStringList{"keyword hata"});
}

void TestFrameButtons::helpThatCannotOpenSaysSo()
{
    QWidget form;
    TFrameButtons frame(&form);
    RecordingHelp help;
    help.works = false;
    frame.setHelpSystem(&help);
    // Copied while the box is open, since the box is gone once the click returns.
    QString title;
    QString text;
    // The click below blocks in the box's own event loop, so the driver has to be in place first.
    ModalBoxDriver driver(
        {ModalBoxDriver::as<travune::MessageDialog>([&](travune::MessageDialog *box) {
            title = box->windowTitle();
            text = box->text();
            box->close();
        })});
    frame.SpeedButton1Click();
    QCOMPARE(driver.seen().size(), 1);
    QCOMPARE(title, QStringLiteral("Hata"));
    QCOMPARE(text, QStringLiteral("Yardım sayfası açılamadı."));
}

void TestFrameButtons::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("pressed");
    QTest::addRow("Enter in an edit") << int(Qt::Key_Return) << "edit"
                                      << "BtnKaydet";
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << "edit"
                                  << "BtnKaydet";
    QTest::addRow("Esc in an edit") << int(Qt::Key_Escape) << "edit"
                                    << "BtnVazgec";
    QTest::addRow("Enter on the cancel button") << int(Qt::Key_Return) << "BtnVazgec"
                                                << "BtnVazgec";
    // This button lies outside the frame, yet a focused push button in the same window takes Enter
    // in place of BtnKaydet.
    QTest::addRow("Enter on another button") << int(Qt::Key_Return) << "other"
                                             << "other";
    QTest::addRow("Esc on the confirm button") << int(Qt::Key_Escape) << "BtnKaydet"
                                               << "BtnVazgec";
}

void TestFrameButtons::keys()
{
    QFETCH(int, key);
    QFETCH(QString, focus);
    QFETCH(QString, pressed);

    // QMainWindow gives Enter and Esc no meaning of its own, so the clicks can come only from the
    // buttons or the frame's filter.
    QMainWindow form;
    auto *central = new QWidget(&form);
    form.setCentralWidget(central);
    auto *layout = new QVBoxLayout(central);
    auto *edit = new QLineEdit(central);
    edit->setReadOnly(true);
    auto *other = new QPushButton(QStringLiteral("Başka"), central);
    other->setObjectName("other");
    layout->addWidget(edit);
    layout->addWidget(other);
    auto *frame = new TFrameButtons(central);
    layout->addWidget(frame);
    form.show();
    form.activateWindow();
    // QApplication::focusWidget() reports no widget of an inactive window, and both this test and
    // the frame's key handling rely on it.
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QStringList clicks;
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(frame->BtnKaydet()),
                                    static_cast<QAbstractButton *>(frame->BtnVazgec()),
                                    static_cast<QAbstractButton *>(other)}) {
        connect(button, &QAbstractButton::clicked, this,
                [&clicks, button] { clicks << button->objectName(); });
    }
    // The edit has no object name, so findChild could not find it; the buttons are found by
    // theirs.
    QWidget *target =
        focus == "edit" ? static_cast<QWidget *>(edit) : form.findChild<QWidget *>(focus);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key(key));
    // Exactly one click: a key handled by both a button and the filter would be listed twice.
    QCOMPARE(clicks, QStringList{pressed});
}

void TestFrameButtons::cancelAnswersCancelInAModalForm()
{
    QDialog form;
    auto *layout = new QVBoxLayout(&form);
    auto *frame = new TFrameButtons(&form);
    layout->addWidget(frame);
    // Only the confirm button is connected here; the rejection after a click on cancel has to come
    // from the frame.
    connect(frame->BtnKaydet(), &QPushButton::clicked, &form, &QDialog::accept);

    // Esc, then the cancel button, then Enter on the save button: one answer for each showing.
    ModalBoxDriver driver({[](QDialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); },
                           [frame](QDialog *) { frame->BtnVazgec()->click(); },
                           [frame](QDialog *) {
                               frame->BtnKaydet()->setFocus();
                               QTest::keyClick(frame->BtnKaydet(), Qt::Key_Return);
                           }});
    // Each exec() returns once its step closes the form; the same form and frame serve all three
    // showings.
    QCOMPARE(form.exec(), int(QDialog::Rejected));
    QCOMPARE(driver.seen().size(), 1);
    QCOMPARE(form.exec(), int(QDialog::Rejected));
    QCOMPARE(form.exec(), int(QDialog::Accepted));
    QCOMPARE(driver.seen().size(), 3);
}

QTEST_MAIN(TestFrameButtons)
#include "tst_framebuttons.moc"
