#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AnnouncementWindow;
}

namespace bell {

class BellSession;
class ClipRecorder;

// "Anons": a typed text spoken now, a recorded clip or a file played, and clips recorded from
// the microphone and kept in the data folder for later. The announcements themselves are the
// session's; this window asks and shows what they do.
class AnnouncementWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AnnouncementWindow(BellSession &session, QWidget *parent = nullptr);
    ~AnnouncementWindow() override;

    // The recordings kept, newest first.
    void refresh();

private:
    void speak();
    void playSelected();
    void playFile();
    void toggleRecording();
    void recordingStopped(const QString &path, const QString &error);
    void showState(const QString &state);

    std::unique_ptr<Ui::AnnouncementWindow> m_ui;
    BellSession &m_session;
    ClipRecorder *m_recorder = nullptr;
};

} // namespace bell
