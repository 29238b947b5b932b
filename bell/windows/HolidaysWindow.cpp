/*
 * Shows the holiday table and hands adds and deletes to the store, while a separate model fills
 * the table. A successful change takes one path: the store accepts it, the model is read again,
 * then holidaysChanged() is emitted, so listeners run after the reload. A refused change ends at a
 * warning box, with no reload and no signal.
 */
#include "windows/HolidaysWindow.h"

#include "widgets/DatePickers.h"

#include "core/schedule/HolidayListModel.h"
#include "core/schedule/HolidayStore.h"
#include "ui_HolidaysWindow.h"

#include <QDate>
#include <QItemSelectionModel>
#include <QMessageBox>

namespace bell {

HolidaysWindow::HolidaysWindow(const QSqlDatabase &db, HolidayStore &store, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::HolidaysWindow>())
    , m_store(&store)
    , m_model(new HolidayListModel(db, this))
{
    m_ui->setupUi(this);
    m_ui->ButtonBox->button(QDialogButtonBox::Close)->setText(tr("&Kapat"));
    followLocale(m_ui->DateBaslangic);
    followLocale(m_ui->DateBitis);
    const QDate today = QDate::currentDate();
    m_ui->DateBaslangic->setDate(today);
    m_ui->DateBitis->setDate(today);
    m_ui->TableTatiller->setModel(m_model);

    // A start moved past the end takes the end along, so one day stays one click.
    connect(m_ui->DateBaslangic, &QDateEdit::dateChanged, this, [this](const QDate &start) {
        // With both dates on the 10th, a start of the 12th moves the end to the 12th; a start of
        // the 8th leaves the end on the 10th.
        if (m_ui->DateBitis->date() < start)
            m_ui->DateBitis->setDate(start);
    });
    connect(m_ui->ButtonEkle, &QPushButton::clicked, this, &HolidaysWindow::addHoliday);
    connect(m_ui->ButtonSil, &QPushButton::clicked, this, &HolidaysWindow::deleteSelected);
    // The view gets this selection model from setModel(), so the connection has to come after that
    // call.
    connect(m_ui->TableTatiller->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HolidaysWindow::updateButtons);
    // A model reset clears the selection without emitting selectionChanged, so the delete button
    // would stay enabled with no row selected.
    connect(m_model, &QAbstractItemModel::modelReset, this, &HolidaysWindow::updateButtons);
    refresh();
    m_ui->TableTatiller->hideColumn(HolidayListModel::ColumnRef);
    setReadOnly(false);
}

// Defined here, where Ui::HolidaysWindow is a complete type, as the unique_ptr needs to delete it.
HolidaysWindow::~HolidaysWindow() = default;

void HolidaysWindow::setReadOnly(bool readOnly)
{
    m_ui->LabelSaltOkunur->setVisible(readOnly);
    m_ui->GroupBoxEkle->setVisible(!readOnly);
    m_ui->ButtonSil->setVisible(!readOnly);
}

void HolidaysWindow::refresh()
{
    if (!m_model->refresh())
        showError(m_model->errorString());
}

void HolidaysWindow::addHoliday()
{
    if (!m_store->add(m_ui->DateBaslangic->date(), m_ui->DateBitis->date(),
                      m_ui->EditAciklama->text())) {
        showError(m_store->errorString());
        return;
    }
    // Reached only after a successful add; a refused note stays in the field to be corrected.
    m_ui->EditAciklama->clear();
    refresh();
    emit holidaysChanged();
}

void HolidaysWindow::deleteSelected()
{
    const QModelIndexList rows = m_ui->TableTatiller->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // The ref is looked up before refresh(), since a row number is only good for the rows as now
    // loaded.
    if (!m_store->remove(m_model->refAt(rows.first().row()))) {
        showError(m_store->errorString());
        return;
    }
    refresh();
    emit holidaysChanged();
}

void HolidaysWindow::updateButtons()
{
    m_ui->ButtonSil->setEnabled(m_ui->TableTatiller->selectionModel()->hasSelection());
}

void HolidaysWindow::showError(const QString &message)
{
    QMessageBox::warning(this, windowTitle(), message);
}

} // namespace bell
