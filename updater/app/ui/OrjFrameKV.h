#pragma once

#include <QFrame>
#include <QPointer>

#include <array>
#include <memory>

class QPushButton;
class QToolButton;

namespace Ui {
class TFrameButtons;
}

namespace travune {
class HelpSystem;
}

// A strip of confirm, cancel and help buttons for the bottom edge of a form. The host form sets
// the captions, positions, pictures and click handlers of the two push buttons; the help button
// opens the help that the host form declares (see HelpSettings).
class TFrameButtons : public QFrame
{
    Q_OBJECT

public:
    explicit TFrameButtons(QWidget *parent = nullptr);
    ~TFrameButtons() override;

    QPushButton *BtnKaydet() const;
    QPushButton *BtnVazgec() const;
    QToolButton *SpeedButton1() const;

    // Places the three buttons as designed on a frame designWidth wide. The buttons are
    // anchored to the top and right edges: each keeps its distance from the right edge.
    void setButtonLefts(int designWidth, int kaydetLeft, int vazgecLeft, int helpLeft);

    // The help system asked by the help button; null means the application's.
    void setHelpSystem(travune::HelpSystem *help);

    // The form whose help settings count: the first window above the frame.
    QWidget *hostForm() const;

public slots:
    void SpeedButton1Click();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();
    void watchHostForm();
    bool handleHostKey(class QKeyEvent *key);
    void cancelModalHost();

    std::unique_ptr<Ui::TFrameButtons> m_ui;
    std::array<int, 3> m_rightGaps{};
    travune::HelpSystem *m_help = nullptr;
    QPointer<QWidget> m_watchedHost;
};
