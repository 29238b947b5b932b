#pragma once

#include <QDialog>
#include <QSqlDatabase>

#include <memory>

namespace Ui {
class RingHistoryWindow;
}

namespace bell {

class RingHistory;
class RingHistoryModel;

// "Zil Geçmişi": the ring history newest first, read-only, optionally for a range of days, and
// its export to a CSV file.
class RingHistoryWindow : public QDialog
{
    Q_OBJECT

public:
    explicit RingHistoryWindow(const QSqlDatabase &db, QWidget *parent = nullptr);
    ~RingHistoryWindow() override;

public slots:
    // Reads the list again, so that rings written since show.
    void refresh();

private:
    void applyFilter();
    void exportCsv();
    void showError(const QString &message);

    std::unique_ptr<Ui::RingHistoryWindow> m_ui;
    std::unique_ptr<RingHistory> m_history;
    RingHistoryModel *m_model = nullptr;
};

} // namespace bell
