#pragma once

#include <QWidget>

#include <memory>

class QLabel;

namespace Ui {
class Tform_Message;
}

// The wait window: a borderless panel with one line of text, on top of all other windows and
// centred on the screen, shown while the updater fetches the page.
class Tform_Message : public QWidget
{
    Q_OBJECT

public:
    explicit Tform_Message(QWidget *parent = nullptr);
    ~Tform_Message() override;

    QLabel *panel_message() const;

    // Sets the text, shows the window without making it modal and paints it at once.
    void showMessage(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::Tform_Message> m_ui;
};
