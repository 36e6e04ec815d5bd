#include "NKSalesNoteTestSession.h"

#include "FileTestSupport.h"
#include "NKComponentBase.h"
#include "NKSignalledWait.h"
#include "NKTestMainWindow.h"

#include "DKForeignComboField.h"
#include "NKItemRoles.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Splits a comma-separated list of form names. Empty parts are dropped, so a list that is empty or
// ends in a comma adds no form with an empty name: "A,B," gives A and B.
QStringList names(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

NKFormTestSession::StagedForms salesNoteForms(const QStringList& moreForms)
{
    const QStringList forms = moreForms + QStringList{QStringLiteral("FormSalesNote"),         QStringLiteral("FormSalesNoteDetail"),
                            QStringLiteral("FormSalesNoteVehicleContract"),
                            QStringLiteral("FormSalesConfig"),       QStringLiteral("FormSalesPlace"),
                            QStringLiteral("FormPriceList"),         QStringLiteral("FormPriceListDetail"),
                            QStringLiteral("FormItem"),              QStringLiteral("FormItemCategory"),
                            QStringLiteral("FormItemMovementConsolidated"), QStringLiteral("FormWarehouse"),
                            QStringLiteral("FormPerson"),            QStringLiteral("FormCompany"),
                            QStringLiteral("FormExchangeRate"),      QStringLiteral("FormExchangeRateDetail"),
                            QStringLiteral("FormAccountingConfig"),  QStringLiteral("FormTaxesConfig"),
                            QStringLiteral("FormDatabaseConfig"),    QStringLiteral("FormTransmissionPolicy"),
                            QStringLiteral("FormFiscalMonth"),       QStringLiteral("FormBillingSalesPlace"),
                            QStringLiteral("FormAuthorizationControl"), QStringLiteral("FormTaxAlgorithm"),
                            QStringLiteral("FormSalesLedger"),       QStringLiteral("FormOrderNoteCounterfoil"),
                            QStringLiteral("FormSalesInvoiceStatus"), QStringLiteral("FormBillType"),
                            QStringLiteral("FormInvoiceSheetType"),  QStringLiteral("FormItemMovement"),
                            QStringLiteral("FormItemMovementDetail"), QStringLiteral("FormItemMovementTypeConcept"),
                            QStringLiteral("FormAccountEntry"),      QStringLiteral("FormAccountEntryDetail"),
                            QStringLiteral("FormAccount"),           QStringLiteral("FormOrderNote"),
                            QStringLiteral("FormVehicleContract"),   QStringLiteral("FormVehicleContractExtra"),
                            QStringLiteral("FormContractVehicleInsurance"),
                            QStringLiteral("FormCheck"),             QStringLiteral("FormBankDetail"), QStringLiteral("FormBankMovement"),
                            QStringLiteral("FormBankMovementTypeConcept"),
                            QStringLiteral("FormCheckStatus"),       QStringLiteral("FormBankAccountType"),
                            QStringLiteral("FormAccountsReceivable"), QStringLiteral("FormPettyCash"),
                            QStringLiteral("FormPettyCashMovement"),
                            QStringLiteral("FormPettyCashMovementTypeConcept")};
    return {{QStringLiteral("DolvanComponents"),
             forms + names(STANDIN_SALES_FORMS) + names(STANDIN_SALESNOTE_FORMS) + names(STANDIN_DOCUMENTS_FORMS)
                 + names(STANDIN_INVENTORY_FORMS)
                 + names(STANDIN_OUTSIDE_FORMS) + names(STANDIN_ACCOUNTING_FORMS)}};
}

} // namespace

// The test's own record folders go last, after the three common ones. The body can already use
// host() because the base class is built before it runs, and the user key is in place before a
// caller can start the session.
NKSalesNoteTestSession::NKSalesNoteTestSession(const QStringList& leftOut, const QStringList& moreForms,
                                               const QStringList& moreModuleFolders)
    : NKFormTestSession(salesNoteForms(moreForms),
                        QStringList{FileTestSupport::sourcePath("tests/forms/sales/modules"),
                                    FileTestSupport::sourcePath("tests/forms/sales/notemodules"),
                                    FileTestSupport::sourcePath("tests/forms/sales/savemodules")}
                            + moreModuleFolders,
                        leftOut)
{
    // The logged-in user keeps box 1, where cash sales go.
    host().setUserKey(QStringLiteral("1"));
}

// Opens the asked forms one by one before the note itself, and stops at the first that fails so
// that the warning names it.
NKComponentBase* NKSalesNoteTestSession::openNote()
{
    for (const char* name : {"FormItem", "FormItemCategory", "FormItemMovementConsolidated", "FormWarehouse", "FormPriceList",
                             "FormCompany", "FormPerson", "FormSalesConfig", "FormSalesPlace", "FormTaxesConfig",
                             "FormAccountingConfig", "FormRegionConfig", "FormTreasuryConfig", "FormFiscalMonth",
                             "FormAuthorizationControl", "FormBillingSalesPlace", "FormOrderNoteCounterfoil",
                             "FormSalesInvoiceStatus", "FormSalesLedger"}) {
        if (!open(QLatin1String(name))) {
            qWarning("The sales note's form %s did not open", name);
            return nullptr;
        }
    }
    NKComponentBase* note = open(QStringLiteral("FormSalesNote"));
    NKComponentBase* lines = form(QStringLiteral("FormSalesNoteDetail"));
    // The lines are not opened here but looked up, since they come with the note. Their set-up may
    // end after open() returns, so up to 10 seconds are allowed for it; a note returned earlier
    // could get rows before its grid is ready.
    if (!note || !lines || !QTest::qWaitFor([lines] { return lines->initPartComplete(); }, 10000)) {
        qWarning("The sales note or its lines did not open");
        return nullptr;
    }
    return note;
}

// Needs the note and its lines already loaded, as openNote leaves them. The lines are emptied
// first, so rows keyed for an earlier note do not pass into the new one.
bool NKSalesNoteTestSession::newNote(const QString& type)
{
    NKComponentBase* note = form(QStringLiteral("FormSalesNote"));
    NKComponentBase* lines = form(QStringLiteral("FormSalesNoteDetail"));
    if (!note || !lines)
        return false;
    lines->processRequestExec(QStringLiteral("Clear"), QVariant());
    // invokeMethod only tells that the slot was found and called. Whether the note accepted the
    // new record shows in its current action, so both are checked.
    if (!QMetaObject::invokeMethod(note, "functionAddRecord") || note->componentCurrentAction() != NKComponentBase::Adding)
        return false;
    for (const char* name : {"xfcWarehouse", "xfcCurrency", "xfcSalesPlace"})
        note->findChild<DKForeignComboField*>(QLatin1String(name))->setCurrentValue(QStringLiteral("1"));
    note->findChild<DKForeignComboField*>(QStringLiteral("xfcType"))->setCurrentValue(type);
    note->findChild<QDateEdit*>(QStringLiteral("xdfDate"))->setDate(QDate::currentDate());
    return true;
}

// Rows and columns are those of the grid as sorted and filtered, mapped here to the model behind
// it. A position outside the grid maps to an invalid index, for which the model gives null.
QStandardItem* NKSalesNoteTestSession::lineCell(int row, int column) const
{
    NKComponentBase* lines = form(QStringLiteral("FormSalesNoteDetail"));
    if (!lines)
        return nullptr;
    const QSortFilterProxyModel* grid = lines->componentProxyModel();
    return lines->componentObjectModel()->itemFromIndex(grid->mapToSource(grid->index(row, column)));
}

// Prepends a row, writes the key into its item cell, asks the item form for that key and waits
// until the answer marks the cell valid. The new row has to be the grid's row 0, because both the
// cell and the "0,2" of the search point there.
bool NKSalesNoteTestSession::keyItem(const QString& item)
{
    constexpr int itemColumn = 2;
    NKComponentBase* lines = form(QStringLiteral("FormSalesNoteDetail"));
    if (!lines || !QMetaObject::invokeMethod(lines, "prependRow"))
        return false;
    QStandardItem* itemCell = lineCell(0, itemColumn);
    itemCell->setData(item, NKItemRoles::ValueRole);
    itemCell->setText(item);
    // Fetches the cell again at each check instead of keeping the pointer taken above, so an item
    // replaced meanwhile is not read.
    const auto found = [this] {
        const QStandardItem* cell = lineCell(0, itemColumn);
        return cell && cell->data(NKItemRoles::ValidRole).toString() == QLatin1String("1");
    };
    // Woken by the lines' changes rather than polled: the benchmark of the
    // keying counts this thread's time, a poll's sleeps and wake-ups with it.
    lines->searchRecordXMLDelegate(QString(), "FormItem", "0,2", item, true);
    return NKSignalledWait::until(lines->componentObjectModel(), &QStandardItemModel::dataChanged, found, 10000);
}

// Only starts the search: it returns without waiting for the client, so the caller has to wait for
// the result. Nothing happens when the note or one of the two fields is not found.
void NKSalesNoteTestSession::chooseClient(const QString& taxNumber)
{
    NKComponentBase* note = form(QStringLiteral("FormSalesNote"));
    auto* box = note ? note->findChild<QCheckBox*>(QStringLiteral("xbfGetCompany")) : nullptr;
    auto* number = note ? note->findChild<QLineEdit*>(QStringLiteral("xrfNIT")) : nullptr;
    if (!box || !number)
        return;
    box->setChecked(true);
    QMetaObject::invokeMethod(note, "enableLoadCompanyFromID", Q_ARG(bool, true));
    number->setText(taxNumber);
    // setText does not emit editingFinished, which a line edit sends when the user presses Enter
    // or leaves it, so the signal is sent by hand.
    emit number->editingFinished();
}
