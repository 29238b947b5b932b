/*
 * Lists the stored rings through a table model and exports them through a separate history object
 * on the same database. The date controls lead to applyFilter(), which gives the model its range;
 * exportCsv() takes the range back from the model, so the file follows the list's filter. Failures
 * of either end in showError().
 */
#include "windows/RingHistoryWindow.h"

#include "core/ring/RingHistory.h"
#include "core/ring/RingHistoryModel.h"
#include "files/WholeFile.h"
#include "ui_RingHistoryWindow.h"
#include "widgets/DatePickers.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QStyledItemDelegate>

namespace bell {

namespace {

// A missed bell's row stands out: the operator is to see what did not ring.
class MissedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Called for each cell as it is drawn. The result is read from the cell's own row, whichever
    // column is being drawn, so the whole row gets the colour and not just the result cell.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QModelIndex result = index.siblingAtColumn(RingHistoryModel::ColumnResult);
        // The stored code, whatever the shown word.
        if (result.data(Qt::EditRole).toString() == QLatin1String("KACIRILDI"))
            option->backgroundBrush = QColor(255, 214, 153);
    }
};

} // namespace

RingHistoryWindow::RingHistoryWindow(const QSqlDatabase &db, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::RingHistoryWindow>())
    , m_history(std::make_unique<RingHistory>(db))
    , m_model(new RingHistoryModel(db, this))
{
    m_ui->setupUi(this);
    m_ui->ButtonBox->button(QDialogButtonBox::Close)->setText(tr("&Kapat"));
    followLocale(m_ui->DateBaslangic);
    followLocale(m_ui->DateBitis);
    const QDate today = QDate::currentDate();
    // Both dates are set before their signals are connected, so the list is not read for them.
    // Ticking the date box at first narrows it to today.
    m_ui->DateBaslangic->setDate(today);
    m_ui->DateBitis->setDate(today);
    m_ui->TableGecmis->setModel(m_model);
    // The view does not take ownership of a delegate; the table as its parent deletes it.
    m_ui->TableGecmis->setItemDelegate(new MissedRowDelegate(m_ui->TableGecmis));

    // The dates can be edited only while the box is ticked. The filter is applied again both ways,
    // so clearing the box removes the range.
    connect(m_ui->CheckBoxTarih, &QCheckBox::toggled, this, [this](bool on) {
        m_ui->DateBaslangic->setEnabled(on);
        m_ui->DateBitis->setEnabled(on);
        applyFilter();
    });
    connect(m_ui->DateBaslangic, &QDateEdit::dateChanged, this, &RingHistoryWindow::applyFilter);
    connect(m_ui->DateBitis, &QDateEdit::dateChanged, this, &RingHistoryWindow::applyFilter);
    connect(m_ui->ButtonCsv, &QPushButton::clicked, this, &RingHistoryWindow::exportCsv);
    // The first reading of the list. The column widths are fitted after it, since they come from
    // the loaded rows; later filters leave them as they are.
    applyFilter();
    m_ui->TableGecmis->resizeColumnsToContents();
}

// Defined here, where the types held by the unique pointers are complete; the header only declares
// them.
RingHistoryWindow::~RingHistoryWindow() = default;

// Leaves the date controls unread: the model reads again with the range it was last given.
void RingHistoryWindow::refresh()
{
    if (!m_model->refresh())
        showError(m_model->errorString());
}

// With the box cleared, both ends stay unset and the list is not limited. A range from 10 March to
// 5 March is still given to the model, so the list empties while the label explains it.
void RingHistoryWindow::applyFilter()
{
    DateRange range;
    if (m_ui->CheckBoxTarih->isChecked()) {
        range.from = m_ui->DateBaslangic->date();
        range.to = m_ui->DateBitis->date();
    }
    // No day lies in a reversed range: the list is empty, and the user is told why.
    const bool reversed = range.from.isValid() && range.to.isValid() && range.from > range.to;
    m_ui->LabelSuzgec->setText(reversed ? tr("İlk gün son günden sonra: bu aralıkta gün yok, "
                                             "liste boş. Tarihleri değiştiriniz.")
                                        : QString());
    m_ui->LabelSuzgec->setVisible(reversed);
    if (!m_model->setRange(range))
        showError(m_model->errorString());
}

void RingHistoryWindow::exportCsv()
{
    const QString fileName = QFileDialog::getSaveFileName(
        this, tr("Zil Geçmişini Kaydet"), QDir::home().filePath(QStringLiteral("zil-gecmisi.csv")),
        tr("CSV dosyaları (*.csv);;Bütün dosyalar (*)"));
    if (fileName.isEmpty())
        return;
    // Gathered first, so that a failed export leaves an older file of that name whole.
    QBuffer csv;
    csv.open(QIODevice::WriteOnly);
    // A failure here comes before the chosen file is touched. The whole export is held in memory
    // until it is written.
    if (!m_history->writeCsv(&csv, m_model->range())) {
        showError(m_history->errorString());
        return;
    }
    QString reason;
    if (!files::WholeFile::write(fileName, csv.data(), &reason)) {
        showError(tr("%1 dosyası yazılamadı: %2").arg(fileName, reason));
        return;
    }
    QMessageBox::information(
        this, windowTitle(),
        tr("Zil geçmişi %1 dosyasına aktarıldı.").arg(QDir::toNativeSeparators(fileName)));
}

// Waits until the user answers. A failed first reading is therefore reported while the constructor
// is still running.
void RingHistoryWindow::showError(const QString &message)
{
    QMessageBox::critical(this, windowTitle(), message);
}

} // namespace bell
