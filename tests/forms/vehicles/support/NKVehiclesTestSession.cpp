/*
 * Names the forms a vehicle test session loads and works the cell editors of item views as a user
 * would. The constructor hands the base session one stage of forms, the folder with the modules
 * and the names to leave out. The cell helpers make a cell current, open its editor, enter the
 * value and report whether that worked, so a test can then look at the model.
 */
#include "NKVehiclesTestSession.h"

#include "FileTestSupport.h"
#include "NKComponentBase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

namespace {

// Splits a comma-separated list; empty parts are dropped, so an empty list adds no form.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

NKFormTestSession::StagedForms vehicleForms()
{
    const QStringList forms{QStringLiteral("FormVehicleDetail"), QStringLiteral("FormMaintenanceConcept"),
                            QStringLiteral("FormMaintenanceOrder"), QStringLiteral("FormMaintenanceOrderDetail"),
                            QStringLiteral("FormVehicleContract"), QStringLiteral("FormVehicleContractExtra"),
                            QStringLiteral("FormContractVehicleInsurance"),
                            QStringLiteral("FormVehicleEquipmentDetail"),
                            QStringLiteral("FormItem"), QStringLiteral("FormItemCategory"),
                            QStringLiteral("FormCompany"), QStringLiteral("FormPerson"),
                            QStringLiteral("FormExchangeRate"), QStringLiteral("FormExchangeRateDetail"),
                            QStringLiteral("FormFiscalMonth"), QStringLiteral("FormDatabaseConfig"),
                            QStringLiteral("FormTransmissionPolicy")};
    return {{QStringLiteral("DolvanComponents"),
             forms + names(STANDIN_VEHICLES_FORMS) + names(STANDIN_INVENTORY_FORMS) + names(STANDIN_OUTSIDE_FORMS)
                 + names(STANDIN_ACCOUNTING_FORMS)}};
}

} // namespace

NKVehiclesTestSession::NKVehiclesTestSession(const QStringList& leftOut)
    : NKFormTestSession(vehicleForms(), QStringList{FileTestSupport::sourcePath("tests/forms/vehicles/modules")},
                        leftOut)
{
}

void NKVehiclesTestSession::typeText(QLineEdit* editor, const QString& text)
{
    // Key by key, as the editor's validator judges typing; the keyboard of
    // the tests knows no accented letter, which is entered at once.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar letter) { return letter.unicode() < 0x80; });
    if (!plain) {
        // insert replaces the selection just as typing would.
        editor->insert(text);
        return;
    }
    // Empty text counts as plain and would send no key at all, so the selection is deleted
    // explicitly to clear the cell.
    if (text.isEmpty())
        editor->del();
    QTest::keyClicks(editor, text);
}

bool NKVehiclesTestSession::typeInCell(QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    view->setCurrentIndex(index);
    view->edit(index);
    auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(index));
    if (!editor)
        return false;
    // The old content is selected so that the new text replaces it instead of being added to it.
    editor->selectAll();
    typeText(editor, text);
    // The user goes on to another line, which leaves the text in the cell,
    // accepted by its editor or not.
    const int other = index.row() + 1 < view->model()->rowCount() ? index.row() + 1 : index.row() - 1;
    // Leaving the last of 5 rows goes from row 4 to row 3. With a single row the target is -1, an
    // invalid index, which leaves no current cell.
    view->setCurrentIndex(index.sibling(other, index.column()));
    // Lets pending events run, so that a closed editor is gone before the check below.
    QCoreApplication::processEvents();
    return !view->indexWidget(index);
}

bool NKVehiclesTestSession::chooseInCell(QAbstractItemView* view, const QModelIndex& index, const QString& text)
{
    // Makes the cell current and opens its list; null when the editor is no combo box.
    const auto openList = [view, &index] {
        view->setCurrentIndex(index);
        view->edit(index);
        return qobject_cast<QComboBox*>(view->indexWidget(index));
    };
    QComboBox* editor = openList();
    // Both a missing list and an unknown text end up as -1.
    const int item = editor ? editor->findText(text) : -1;
    if (item < 0)
        return false;
    // Setting the index a combo already has signals no change. For item 0 the list goes to 1, is
    // reopened and then set to 0; a list of one item has no other to go through.
    if (editor->currentIndex() == item && editor->count() > 1) {
        // The item the list opens on is not chosen yet: another one is
        // chosen first, as a user would, and the list opened again.
        editor->setCurrentIndex(item == 0 ? 1 : 0);
        editor = openList();
        if (!editor)
            return false;
    }
    editor->setCurrentIndex(item);
    return true;
}

QStringList NKVehiclesTestSession::takeSavesOf(const QString& table)
{
    // The closing tag is part of the match, so asking for vhcMaintenanceOrder does not match on a
    // vhcMaintenanceOrderDetail section. A request holding both tables is returned whole.
    return takeSentRequests().filter(QStringLiteral("<Table>%1</Table>").arg(table));
}
