/*
 * Checks the wait window as built and as shown: first its flags and placeholder text, then its
 * size, place and new text, and at last that it can be hidden and shown again with another text.
 */
#include "ui/frm_Message.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

class TestFormMessage : public QObject
{
    Q_OBJECT

private slots:
    void waitWindow();
};

void TestFormMessage::waitWindow()
{
    Tform_Message form;
    QVERIFY(!form.isVisible());
    QCOMPARE(form.panel_message()->text(), QStringLiteral("panel_message"));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags & Qt::FramelessWindowHint);
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(form.panel_message()->font().bold());
    QCOMPARE(form.panel_message()->alignment(), Qt::AlignCenter);

    form.showMessage(QStringLiteral("Yeni sürüm kontrol ediliyor"));
    QVERIFY(form.isVisible());
    QVERIFY(!form.isModal());
    QCOMPARE(form.panel_message()->text(), QStringLiteral("Yeni sürüm kontrol ediliyor"));
    QCOMPARE(form.size(), QSize(247, 58));
    // The label fills the whole window, so no border of the form shows around it.
    QCOMPARE(form.panel_message()->geometry(), form.rect());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPoint centre = form.screen()->availableGeometry().center();
    // Halving odd sizes rounds, so the two centres may differ by a pixel on each axis.
    QVERIFY((form.frameGeometry().center() - centre).manhattanLength() <= 2);

    form.hide();
    form.showMessage(QStringLiteral("ikinci"));
    QVERIFY(form.isVisible());
    QCOMPARE(form.panel_message()->text(), QStringLiteral("ikinci"));
}

QTEST_MAIN(TestFormMessage)
#include "tst_formmessage.moc"
