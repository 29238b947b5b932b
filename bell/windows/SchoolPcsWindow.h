#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class SchoolPcsWindow;
}

namespace bell {

class SchoolPcPoller;
class SchoolPcsModel;

// "Okul PC'leri": the school's bell PCs as the poller sees them, trouble first, with the list
// to watch and, after a publish, how many took it minute by minute.
class SchoolPcsWindow : public QDialog
{
    Q_OBJECT

public:
    SchoolPcsWindow(SchoolPcPoller &poller, QWidget *parent = nullptr);
    ~SchoolPcsWindow() override;

signals:
    // The user saved the list shown, one host:port a line.
    void listSaved(const QStringList &addresses);

private:
    void showPoll();

    std::unique_ptr<Ui::SchoolPcsWindow> m_ui;
    SchoolPcPoller &m_poller;
    SchoolPcsModel *m_model = nullptr;
};

} // namespace bell
