/*
 * Runs message boxes modally and checks how each kind looks, which answer each way of closing it
 * gives, and which kind the four free functions open. ask() blocks until the box closes, so each
 * test first builds a ModalBoxDriver whose callback inspects the shown dialog and then closes it;
 * the comparisons run once the call has returned. The callbacks write into locals captured by
 * reference, and the rows come from the matching _data slots.
 */
#include "support/widgets/ModalBoxDriver.h"
#include "ui/Messages.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace travune;
using testsupport::ModalBoxDriver;

// addColumn and QFETCH need these enums known to Qt's meta-type system. The macro specialises a Qt
// template, so it has to stand outside the project's namespace and use qualified names.
Q_DECLARE_METATYPE(travune::MessageKind)
Q_DECLARE_METATYPE(travune::MessageAnswer)

namespace {

// ClickFirst and ClickSecond count buttons from the left of the screen, so the answers expected
// for them also depend on the button order.
enum class Action { Enter, Escape, TitleBarClose, ClickFirst, ClickSecond, EscapeThenRetry };

QStringList buttonTexts(const QMessageBox *box)
{
    // Left to right as laid out on the screen.
    QList<QAbstractButton *> buttons = box->buttons();
    // buttons() does not promise screen order, so the x positions decide. They mean something only
    // after layout, so call this while the box is shown.
    std::sort(buttons.begin(), buttons.end(),
              [](const QAbstractButton *a, const QAbstractButton *b) { return a->x() < b->x(); });
    QStringList texts;
    for (const QAbstractButton *button : buttons)
        texts << button->text();
    return texts;
}

// The text must match exactly, including the & that marks the mnemonic. The result is null when no
// button has it, so callers pass the text of a button the box contains.
QAbstractButton *buttonWithText(const QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

// Has to follow the closing of the unnamed namespace: the macro works at global scope and needs
// Action already declared.
Q_DECLARE_METATYPE(Action)

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls private slots by name: a slot ending in _data fills the table, then its
    // partner runs once per row.
    void looks_data();
    void looks();
    void answers_data();
    void answers();
    void functionsRunTheirKind_data();
    void functionsRunTheirKind();
};

void TestMessages::looks_data()
{
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("defaultButton");

    QTest::addRow("plain") << MessageKind::Plain << QStringLiteral("Yeni Sürüm Kontrolü")
                           << int(QMessageBox::NoIcon) << QStringList{"Tamam"} << "Tamam";
    QTest::addRow("error") << MessageKind::Error << QStringLiteral("Hata")
                           << int(QMessageBox::Critical) << QStringList{"Tamam"} << "Tamam";
    QTest::addRow("yes or no") << MessageKind::WarningYesNo << QStringLiteral("Dikkat")
                               << int(QMessageBox::Warning) << QStringList{"&Evet", "&Hayır"}
                               << "&Evet";
    // The default is the right-hand button here, unlike the yes/no box, so Enter and ClickSecond
    // both expect Retry in answers_data().
    QTest::addRow("abort or retry")
        << MessageKind::WarningAbortRetry << QStringLiteral("Dikkat") << int(QMessageBox::Warning)
        << QStringList{"&Sonlandır", "&Tekrar Dene"} << "&Tekrar Dene";
}

void TestMessages::looks()
{
    QFETCH(MessageKind, kind);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QStringList, buttons);
    QFETCH(QString, defaultButton);

    // The tags would be taken for markup under a rich text format; the textFormat() check below
    // requires plain text.
    MessageDialog box(kind, QStringLiteral("Satır 1\r\nSatır 2 <b>etiket değil</b>"));
    // Recorded while the box is on screen, because button positions, frame and modality may no
    // longer hold once the modal run has ended.
    QStringList seenButtons;
    QRect seenGeometry;
    bool seenModal = false;
    ModalBoxDriver driver({ModalBoxDriver::as<MessageDialog>([&](MessageDialog *shown) {
        seenButtons = buttonTexts(shown);
        seenGeometry = shown->frameGeometry();
        seenModal = shown->isModal();
        // Ends the modal run without pressing a button; the answer is ignored in this test.
        shown->done(-1);
    })});
    box.ask();
    // Comes before the other checks because the recorded values would still be at their defaults
    // if the callback had not run.
    QCOMPARE(driver.seen().size(), 1);

    QCOMPARE(box.windowTitle(), title);
    QCOMPARE(int(box.icon()), icon);
    QCOMPARE(seenButtons, buttons);
    // QVERIFY leaves the test on failure, which keeps the next line from dereferencing null.
    QVERIFY(box.defaultButton());
    QCOMPARE(box.defaultButton()->text(), defaultButton);
    QCOMPARE(box.textFormat(), Qt::PlainText);
    QVERIFY(seenModal);
    const QPoint screenCentre = box.screen()->availableGeometry().center();
    // manhattanLength() adds the horizontal and vertical distances: one pixel off both ways gives
    // 2 and passes, two and one gives 3 and fails.
    QVERIFY2(
        (seenGeometry.center() - screenCentre).manhattanLength() <= 2,
        qPrintable(QStringLiteral("box at %1,%2").arg(seenGeometry.x()).arg(seenGeometry.y())));
}

void TestMessages::answers_data()
{
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<Action>("action");
    QTest::addColumn<MessageAnswer>("answer");

    const auto plain = MessageKind::Plain;
    const auto error = MessageKind::Error;
    const auto yesNo = MessageKind::WarningYesNo;
    const auto abortRetry = MessageKind::WarningAbortRetry;
    using A = MessageAnswer;

    QTest::addRow("plain Enter") << plain << Action::Enter << A::Ok;
    QTest::addRow("plain Esc") << plain << Action::Escape << A::Ok;
    // Closing by the title bar yields Cancel for all four kinds, even where Esc yields Ok or No.
    QTest::addRow("plain close") << plain << Action::TitleBarClose << A::Cancel;
    QTest::addRow("error Enter") << error << Action::Enter << A::Ok;
    QTest::addRow("error Esc") << error << Action::Escape << A::Ok;
    QTest::addRow("error close") << error << Action::TitleBarClose << A::Cancel;
    QTest::addRow("yes/no Enter") << yesNo << Action::Enter << A::Yes;
    QTest::addRow("yes/no Esc") << yesNo << Action::Escape << A::No;
    QTest::addRow("yes/no close") << yesNo << Action::TitleBarClose << A::Cancel;
    QTest::addRow("yes/no click Evet") << yesNo << Action::ClickFirst << A::Yes;
    QTest::addRow("yes/no click Hayır") << yesNo << Action::ClickSecond << A::No;
    QTest::addRow("abort/retry Enter") << abortRetry << Action::Enter << A::Retry;
    // Esc presses nothing: the box stays until a button answers.
    QTest::addRow("abort/retry Esc") << abortRetry << Action::EscapeThenRetry << A::Retry;
    QTest::addRow("abort/retry close") << abortRetry << Action::TitleBarClose << A::Cancel;
    QTest::addRow("abort/retry click Sonlandır") << abortRetry << Action::ClickFirst << A::Abort;
    QTest::addRow("abort/retry click Tekrar") << abortRetry << Action::ClickSecond << A::Retry;
}

void TestMessages::answers()
{
    QFETCH(MessageKind, kind);
    QFETCH(Action, action);
    QFETCH(MessageAnswer, answer);

    MessageDialog box(kind, QStringLiteral("Soru"));
    ModalBoxDriver driver({ModalBoxDriver::as<MessageDialog>([&](MessageDialog *shown) {
        // Keys go to the focused child, as real typing would, or to the dialog itself when nothing
        // in it has focus.
        QWidget *focus = shown->focusWidget() ? shown->focusWidget() : shown;
        const QStringList texts = buttonTexts(shown);
        switch (action) {
        case Action::Enter:
            QTest::keyClick(focus, Qt::Key_Return);
            break;
        case Action::Escape:
            QTest::keyClick(focus, Qt::Key_Escape);
            break;
        case Action::TitleBarClose:
            shown->close();
            break;
        case Action::ClickFirst:
            // The position is turned into a text and the text into a button: for yes/no, index 0
            // is "&Evet", hence Yes.
            buttonWithText(shown, texts.value(0))->click();
            break;
        case Action::ClickSecond:
            buttonWithText(shown, texts.value(1))->click();
            break;
        case Action::EscapeThenRetry:
            QTest::keyClick(focus, Qt::Key_Escape);
            // Lets any effect of Esc finish first. Retry is then clicked only if the box is still
            // up; otherwise ask() returns what Esc produced.
            QCoreApplication::processEvents();
            if (shown->isVisible())
                buttonWithText(shown, QStringLiteral("&Tekrar Dene"))->click();
            break;
        }
    })});
    QCOMPARE(box.ask(), answer);
    QCOMPARE(driver.seen().size(), 1);
}

void TestMessages::functionsRunTheirKind_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<MessageKind>("kind");
    QTest::addRow("showMessage") << 0 << MessageKind::Plain;
    QTest::addRow("showError") << 1 << MessageKind::Error;
    QTest::addRow("askYesNo") << 2 << MessageKind::WarningYesNo;
    QTest::addRow("askAbortRetry") << 3 << MessageKind::WarningAbortRetry;
}

void TestMessages::functionsRunTheirKind()
{
    QFETCH(int, which);
    QFETCH(MessageKind, kind);

    const QString text = QStringLiteral("Program internetten yüklenemedi!");
    // The zero value may equal an expected kind, so the check that one box was seen has to come
    // before the comparison.
    MessageKind seenKind{};
    QString seenText;
    ModalBoxDriver driver({ModalBoxDriver::as<MessageDialog>([&](MessageDialog *shown) {
        seenKind = shown->kind();
        seenText = shown->text();
        // A plain close gives Cancel for each kind, so one expected answer serves all the rows.
        shown->close();
    })});
    MessageAnswer answer{};
    // Row 3 is handled by default, so a further row needs its own case or it would call
    // askAbortRetry().
    switch (which) {
    case 0:
        answer = showMessage(text);
        break;
    case 1:
        answer = showError(text);
        break;
    case 2:
        answer = askYesNo(text);
        break;
    default:
        answer = askAbortRetry(text);
        break;
    }
    QCOMPARE(driver.seen().size(), 1);
    QCOMPARE(seenKind, kind);
    QCOMPARE(seenText, text);
    QCOMPARE(answer, MessageAnswer::Cancel);
}

// Q_OBJECT in a .cpp file needs moc's output included here, after the class definition.
QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
