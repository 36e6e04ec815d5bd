/*
 * Enters, saves and annuls purchase orders, whose lines live in a form of their own that is
 * reached through requests. Gross total and line discount arrive through processRequestExec, and
 * each arrival computes the totals again. A save runs the checks, writes the discount kind into
 * the record and then adds the generated invoice, payable and entry and the marks on the
 * authorization lines used. _orderChanged gathers the edits made since the last save attempt and
 * is handed to the document builder as its regenerate argument. An annulment questions the
 * payable, the status, the expense sheets and the ledger in turn, and the invoice keys found on
 * the way are used when its blocks are written.
 */
#include "FormPurchaseOrder.h"

#include "NKAccountingDecimals.h"
#include "NKBankingFields.h"
#include "NKComponentBaseEmbedded.h"
#include "NKComponentFunctionPanel.h"
#include "NKComponentWait.h"
#include "NKContactLists.h"
#include "NKDiscountFields.h"
#include "NKExchangeRatePage.h"
#include "NKExchangeRateRecords.h"
#include "NKBarSeparatedFile.h"
#include "NKDocumentArrival.h"
#include "NKFilePrompt.h"
#include "NKFiscalMonth.h"
#include "NKFormMessage.h"
#include "NKInvoiceLedger.h"
#include "NKMainWindowBase.h"
#include "NKRecordRights.h"
#include "NKSaveValue.h"
#include "NKPurchaseInvoice.h"
#include "NKShownRecord.h"
#include "NKSqlLiteral.h"
#include "NKTakenRecords.h"

#include <QDataWidgetMapper>
#include <QStandardItemModel>

namespace {

const QString linesForm = QStringLiteral("FormPurchaseOrderDetail");
const QString openStatus = QStringLiteral("1");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
// Serves two purposes: it may not appear in the description, and it splits the rows of a query's
// answer.
const QChar valueSeparator = QLatin1Char('|');
const QString payableForm = QStringLiteral("FormAccountsPayable");
const QString entryForm = QStringLiteral("FormAccountEntry");
const QString sheetForm = QStringLiteral("FormPayrollExpenses");
const QString authorizationLinesForm = QStringLiteral("FormRequestAuthorizationDetail");
// The two query names also tell the answers apart in processCustomAnswerExec, so they have to
// differ from each other.
const QString expenseSheetsQuery = QStringLiteral("SELPayrollExpenses");
const QString invoicesQuery = QStringLiteral("SELInvoices");
// The country whose orders may not generate a payable.
const QString countryWithoutPayables = QStringLiteral("176");
// How long the annulment waits for the order's payable to arrive.
constexpr int payableWaitMs = 30000;
// An imported line: factory code, quantity and price.
constexpr int importFields = 3;

} // namespace

FormPurchaseOrder::FormPurchaseOrder() = default;

FormPurchaseOrder::~FormPurchaseOrder() = default;

int FormPurchaseOrder::componentType()
{
    return Transaction;
}

QIcon FormPurchaseOrder::icon()
{
    return QIcon();
}

QString FormPurchaseOrder::title()
{
    return tr("Orden de Compra");
}

QString FormPurchaseOrder::componentName()
{
    return QStringLiteral("FormPurchaseOrder");
}

QString FormPurchaseOrder::dbTable()
{
    return QStringLiteral("pchPurchaseOrder");
}

void FormPurchaseOrder::uiSetup()
{
    setupUi(this);
}

// ---- Helpers ------------------------------------------------------------------------------

QVariant FormPurchaseOrder::askLines(const QString& request, const QVariant& argument) const
{
    return askComponent(linesForm, request, argument);
}

int FormPurchaseOrder::precision() const
{
    // The lines form decides the digits. An answer that is no number, such as the invalid QVariant
    // of a request left unanswered, gives the fallback.
    bool read = false;
    const int digits = askLines(QStringLiteral("Precision")).toInt(&read);
    return read ? digits : NKAccountingDecimals::fallback;
}

QString FormPurchaseOrder::convert(const QString& from, const QString& to, const QString& amount) const
{
    return _ratePage->convert(from, to, amount);
}

void FormPurchaseOrder::submitFields()
{
    // What the form wrote goes into the record, which the lists' refills
    // show again.
    if (_widgetMapper)
        _widgetMapper->submit();
}

// ---- Building the screen and the set-ups --------------------------------------------------

void FormPurchaseOrder::createUIPost()
{
    // Made before everything else here because convert, and through it every total, works through
    // this page.
    _ratePage = new NKExchangeRatePage(*this, xdfDate);
    _ratePage->create();
    _firstAddSetup = true;
    connect(pbtLoadPurchaseRequests, &QPushButton::clicked, this, &FormPurchaseOrder::loadPurchaseRequests);
    // Leaving the supplier field has the lines asked to drop their pending requests, which were
    // loaded for the supplier named before.
    connect(xftSupplier, SIGNAL(editingFinished()), this, SLOT(delPendingRequests()));
    // Most of the connections from here on end in dataChanged, which just raises _orderChanged. A
    // new field that goes into the generated documents needs such a connection too, or its edits
    // would not ask for them to be built again.
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormPurchaseOrder::dataChanged);
    connect(xrfGlobalDiscountPercent, &QLineEdit::editingFinished, this, &FormPurchaseOrder::calculateGlobalDiscount);
    if (_ratePage->subForm())
        connect(_ratePage->subForm(), SIGNAL(customData(QString)), this, SLOT(dataChanged()));
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormPurchaseOrder::dataChanged);
    connect(xrfNumber, &QLineEdit::editingFinished, this, &FormPurchaseOrder::dataChanged);
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xrfContract, &QLineEdit::editingFinished, this, &FormPurchaseOrder::dataChanged);
    // A braced list in a range-for needs a single element type, hence the casts to the common base
    // class.
    for (QComboBox* combo : {static_cast<QComboBox*>(xfcDocumentType), static_cast<QComboBox*>(xfcWarehouse)})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormPurchaseOrder::dataChanged);
    for (QRadioButton* discountKind : {rbtFunctional, rbtPromotional})
        connect(discountKind, &QRadioButton::clicked, this, &FormPurchaseOrder::dataChanged);
    connect(xbfBanking, &QCheckBox::toggled, this, &FormPurchaseOrder::dataChanged);
    // clicked is not emitted when the code ticks the box, unlike toggled, so the set-ups call
    // showDocType themselves.
    connect(xbfGenAccountPayable, &QCheckBox::clicked, this, &FormPurchaseOrder::showDocType);
    connect(pbtImportOrder, &QPushButton::clicked, this, &FormPurchaseOrder::importData);
    // The builder gets the conversion as a function and so needs to know nothing of the rate page.
    // The function captures this form, which owns the builder.
    _documents = std::make_unique<PurchaseOrderDocuments>(
        *this, [this](const QString& from, const QString& to, const QString& amount) {
            return convert(from, to, amount);
        });
    // The documents the order generated are linked by the order itself.
    xfcAccountEntry->setGenerateRecord(false);
    xfcAccountPayable->setGenerateRecord(false);
}

bool FormPurchaseOrder::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir pedidos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

void FormPurchaseOrder::addSetup()
{
    // The two document forms are initialised once, at the first new order, and before the base
    // class sets the order up. A form that is not there is passed over.
    if (_firstAddSetup) {
        _firstAddSetup = false;
        for (const char* name : {"FormAccountEntry", "FormAccountsPayable"}) {
            if (NKComponentBase* document = component(QLatin1String(name)))
                document->activateInit();
        }
    }
    NKComponentBase::addSetup();
}

void FormPurchaseOrder::addSetupConf()
{
    _ratePage->showNew();
    xftStatus->setCurrentValue(openStatus);
    xftStatus->prepareForeignValidation();
    for (QWidget* button : QList<QWidget*>{xfcAccountEntry, xfcAccountPayable})
        button->setEnabled(false);
    // editSetupConf and the request EnableCriticalWidgets lock some of these fields, and the same
    // widgets serve the next new order, so they are opened again here.
    for (QWidget* widget : QList<QWidget*>{xrfNumber, xfcCurrency, xftSupplier, xfcWarehouse})
        widget->setEnabled(true);
    // Gives calculateTotal below numbers to work on in place of the texts of the order shown
    // before.
    for (QLineEdit* edit : QList<QLineEdit*>{ledGlobalDiscount, ledTotalDiscount, xrfGrossTotal})
        edit->setText(QStringLiteral("0"));
    // Without the right to add, the tick is also taken away: a box left ticked from an earlier
    // order would still count as a wish to generate.
    xbfGenAccountPayable->setEnabled(mayGenerate());
    if (!xbfGenAccountPayable->isEnabled())
        xbfGenAccountPayable->setChecked(false);
    rbtFunctional->setEnabled(false);
    rbtPromotional->setEnabled(false);
    pbtLoadPurchaseRequests->show();
    calculateTotal();
    _orderChanged = true;
    // Called after the box has its final state, since it reads the tick to decide what to show.
    showDocType();
    pbtImportOrder->setEnabled(NKRecordRights(*this).mayAdd());
    xtfDescription->setProperty("TxtValue", QString());
    xbfPrintAccountEntry->hide();
}

bool FormPurchaseOrder::editCondition()
{
    // An order can be edited while it is open, not annulled and without a payable. Without a
    // function panel it counts as not annulled.
    const bool annulled = _functionPanel && _functionPanel->buttonChecked(NKComponentFunctionPanel::DisableButton);
    return !xbfGenAccountPayable->isChecked() && xftStatus->currentValue() == openStatus && !annulled;
}

void FormPurchaseOrder::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // A stored order keeps the exchange rate it was saved with.
    _ratePage->keepSheet();
    const QVariantList record = values.toList();
    // Kept aside because the contact lists are filled apart from the record; postFillForeignModel
    // selects these values when a list arrives.
    _storedContacts = NKContactLists::ofRecord(record, AddressColumn, FixedPhoneColumn, MobilePhoneColumn);
    const bool functional = record.value(DiscountFunctionalColumn).toInt() != 0;
    rbtFunctional->setChecked(functional);
    rbtPromotional->setChecked(!functional);
    NKComponentBase::editSetup(values, displayValues, modifiers);
}

void FormPurchaseOrder::editSetupConf()
{
    _ratePage->showStored(xftExchangeRate->currentValue(), NKExchangeRatePage::StoredDate::KeepsSheet);
    if (NKComponentBase* entry = component(QStringLiteral("FormAccountEntry")))
        entry->activateInit();
    // The two buttons open the documents the order generated.
    for (QWidget* button : QList<QWidget*>{xfcAccountEntry, xfcAccountPayable})
        button->setEnabled(true);
    // The currency, the number and the choice to generate a payable stay fixed once the order is
    // stored.
    for (QWidget* widget : QList<QWidget*>{xrfNumber, xbfGenAccountPayable, rbtFunctional, rbtPromotional,
                                           xfcCurrency, pbtImportOrder})
        widget->setEnabled(false);
    pbtLoadPurchaseRequests->hide();
    _orderChanged = false;
    calculateTotal();
    showDocType();
    xbfPrintAccountEntry->show();
}

void FormPurchaseOrder::showDocType()
{
    // The tick alone is not enough: a stored order may have it too, but the document type is asked
    // for while adding.
    const bool generating = xbfGenAccountPayable->isChecked() && _currentAction == Adding;
    lblDocumentType->setVisible(generating);
    xfcDocumentType->setVisible(generating);
    if (generating) {
        rbtFunctional->setEnabled(true);
        rbtPromotional->setEnabled(true);
    } else {
        rbtFunctional->setEnabled(false);
        rbtFunctional->setChecked(true);
        rbtPromotional->setEnabled(false);
    }
    _orderChanged = true;
}

void FormPurchaseOrder::postFillForeignModel(const QString& foreignComponentName)
{
    // The base class goes first, so that the list holds its rows when the stored contact is looked
    // for. A new order has no stored contacts to show.
    NKComponentBase::postFillForeignModel(foreignComponentName);
    if (_currentAction == Editing)
        NKContactLists::show({xfcAddress, xfcFixedContactPhone, xfcMovilContactPhone}, _storedContacts,
                             foreignComponentName);
}

void FormPurchaseOrder::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                      const QString& key, const QString& role, const QString& rowModifiers)
{
    _orderChanged = true;
    NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
    // Other fields, and a supplier that comes with another status, are done once the base class
    // has handled them; the contact lists stay as they are.
    if (senderWidget != xftSupplier->objectName() || status != QLatin1String("1"))
        return;
    // The supplier goes into the record before the lists are refilled.
    submitFields();
    NKContactLists::refill(*this, QVariantList{key, componentName()});
}

void FormPurchaseOrder::preShowSearchPanel(DKForeignTextField* foreignText)
{
    // Sent before the base class goes on to the panel, so that the supplier filter is set by the
    // time the search is shown.
    if (foreignText == xftSupplier)
        askComponent(QStringLiteral("FormCompany"), QStringLiteral("SetSupplierFilter"), QString());
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Slots --------------------------------------------------------------------------------

void FormPurchaseOrder::loadPurchaseRequests()
{
    // Text typed but not yet recognised as a supplier loads nothing.
    const QString supplier = xftSupplier->currentValue();
    if (xftSupplier->status() == DKForeignTextField::Valid && !supplier.isEmpty())
        askLines(QStringLiteral("LoadPurchaseRequests"), supplier);
}

void FormPurchaseOrder::delPendingRequests()
{
    askLines(QStringLiteral("DelPendingRequests"), QString());
    _orderChanged = true;
}

void FormPurchaseOrder::dataChanged()
{
    _orderChanged = true;
}

// ---- Amounts ------------------------------------------------------------------------------

NKDiscountFields FormPurchaseOrder::discountFields() const
{
    // The order of the six fields carries their meaning: gross, line discount percent and amount,
    // global discount percent and amount, net. The object is made anew for each use and so takes
    // the precision valid at that moment.
    return NKDiscountFields({xrfGrossTotal, xrfTotalDiscountPercent, ledTotalDiscount, xrfGlobalDiscountPercent,
                             ledGlobalDiscount, xrfNetTotal},
                            precision());
}

void FormPurchaseOrder::calculateDiscount()
{
    discountFields().amountsFromPercents();
}

void FormPurchaseOrder::calculateGlobalDiscount()
{
    // The percent typed is taken over before the totals that depend on it are shown.
    discountFields().takeGlobalPercent();
    calculateTotal();
}

void FormPurchaseOrder::calculateTotal()
{
    // The net has to be on the screen first, because the banking fields below are judged by its
    // text.
    discountFields().showTotals();
    NKBankingFields::follow(
        *this, xrfNetTotal->text(), xfcCurrency->currentValue(),
        [this](const QString& from, const QString& to, const QString& amount) { return convert(from, to, amount); },
        lblContract, xrfContract, xbfBanking);
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormPurchaseOrder::browseOpenOrders()
{
    // Asks for orders with status 1 that are enabled and authorized. The single arg call fills
    // both places of %1 with the table alias T0.
    browseRecordsXML(dbTable(), 0, true, true,
                     QStringLiteral("codStatus = 1 AND %1.sysEnabled = 1 AND %1.sysAuthorized = 1")
                         .arg(QStringLiteral("T0")),
                     true, true, true, true, QString());
    // The answer to this browse marks the records arrived again: a form
    // waiting for this one waits for the open orders.
    _dataReceived = false;
    return QVariant();
}

QVariant FormPurchaseOrder::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QList<QPair<QString, QString>> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyPurchaseOrder")},
        {QStringLiteral("FLDStatus"), QStringLiteral("codStatus")},
        {QStringLiteral("FLDIsDiscountFunctional"), QStringLiteral("fldIsDiscountFunctional")},
        {QStringLiteral("FLDGlobalDiscount"), QStringLiteral("fldGlobalDiscountPercent")}};
    for (const auto& name : columnNames) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("GlobalDiscount"))
        return xrfGlobalDiscountPercent->text();
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("BrowseOpen"))
        return browseOpenOrders();
    if (request == QLatin1String("ConvertCurrency")) {
        const QStringList values = argument.toStringList();
        // Expects source currency, target currency and amount, in that order; with fewer than
        // three values the answer is an empty text.
        return values.size() < 3 ? QString() : convert(values.at(0), values.at(1), values.at(2));
    }
    if (request == QLatin1String("SetDataChanged")) {
        _orderChanged = true;
        return QVariant();
    }
    if (request == QLatin1String("SetExchangeRateKey")) {
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
        return QVariant();
    }
    if (request == QLatin1String("EnableCriticalWidgets")) {
        const bool enabled = argument.toBool();
        // Lets the lines form lock or open the fields its lines depend on.
        for (QWidget* widget : QList<QWidget*>{xfcCurrency, xftSupplier, xfcWarehouse})
            widget->setEnabled(enabled);
        return QVariant();
    }
    if (request == QLatin1String("Status"))
        return xftStatus->currentValue();
    if (request == QLatin1String("IsEnabled"))
        return !(_functionPanel && _functionPanel->buttonChecked(NKComponentFunctionPanel::DisableButton));
    if (request == QLatin1String("GenAccountPayable"))
        return xbfGenAccountPayable->isChecked();
    if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    if (request == QLatin1String("CurrentWarehouse"))
        return xfcWarehouse->currentValue();
    // A supplier still being typed or looked up is reported as none.
    if (request == QLatin1String("CurrentSupplier"))
        return xftSupplier->status() == DKForeignTextField::Valid ? xftSupplier->currentValue() : QString();
    if (request == QLatin1String("CurrentCurrency"))
        return xfcCurrency->currentValue();
    if (request == QLatin1String("SetGrossTotal")) {
        // The discounts are worked out from the percents before the totals, which would otherwise
        // subtract the amounts belonging to the old gross.
        xrfGrossTotal->setText(argument.toString());
        calculateDiscount();
        calculateTotal();
        return QVariant();
    }
    if (request == QLatin1String("SetPartialDiscount")) {
        // Here the discount comes as an amount and goes straight into the totals.
        // calculateDiscount is left out because it would set the amounts from the percents again.
        ledTotalDiscount->setText(argument.toString());
        calculateTotal();
        return QVariant();
    }
    if (request == QLatin1String("Destiny") || request == QLatin1String("Origin"))
        return askComponent(QStringLiteral("FormWarehouse"), QStringLiteral("CityCostCenter"),
                            xfcWarehouse->currentValue())
            .toString();
    return QVariant();
}

// ---- Save ---------------------------------------------------------------------------------

bool FormPurchaseOrder::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the order's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    // Runs after the wait, so that the base class judges a rate that was found or not found rather
    // than one still being looked up.
    return NKComponentBase::validateForm(focusWidget);
}

// The first check that fails ends the validation, so the user is told of one obstacle at a time.
bool FormPurchaseOrder::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate))
        return false;
    if (!NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
    const QString country = processRequest(QStringLiteral("FormRegionConfig"), QStringLiteral("Country"), QVariant())
                                .toString();
    if (xbfGenAccountPayable->isChecked() && country == countryWithoutPayables) {
        emit addLogEntry(tr("No se permite generar CxP para el país seleccionado"), WarningMessage);
        return false;
    }
    // The description travels in Base64, which takes any character; the
    // receipt of goods reads the order's whole record as one text whose
    // values "|" separates (the number's field refuses it itself).
    if (!xtfDescription->toPlainText().contains(valueSeparator))
        return true;
    emit addLogEntry(tr("El campo 'Glosa' contiene el carácter '|', que no se puede grabar. Quítelo y vuelva a "
                        "aceptar."),
                     WarningMessage);
    xtfDescription->setFocus(Qt::OtherFocusReason);
    return false;
}

void FormPurchaseOrder::acceptFormPreCommit()
{
    // The two radio buttons become one value in the record, 1 for functional and 0 for
    // promotional, written just before the commit so that the save carries what is ticked now.
    if (QStandardItem* kind = _objectModel->item(0, DiscountFunctionalColumn))
        kind->setData(rbtFunctional->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), Qt::DisplayRole);
}

PurchaseOrderDocuments::Order FormPurchaseOrder::currentOrder() const
{
    // A copy of the fields as they stand. Both builder calls of one save get the same copy, so the
    // invoice, the payable and the entry start from equal figures.
    PurchaseOrderDocuments::Order order;
    order.number = xrfNumber->text().simplified();
    order.date = xdfDate->date();
    order.supplier = xftSupplier->currentValue();
    order.supplierName = xftSupplier->labelText();
    order.description = xtfDescription->toPlainText();
    order.currency = xfcCurrency->currentValue();
    order.exchangeRate = xftExchangeRate->currentValue();
    order.documentType = xfcDocumentType->currentValue();
    order.documentTypeName = xfcDocumentType->currentText();
    order.gross = xrfGrossTotal->text();
    order.net = xrfNetTotal->text();
    order.promotional = rbtPromotional->isChecked();
    order.banking = xbfBanking->isChecked();
    order.contract = xrfContract->text();
    // An empty or non-numeric context becomes 0.
    order.context = xftContext->currentValue().toInt();
    return order;
}

bool FormPurchaseOrder::generatesDocuments() const
{
    // A ticked order whose net is 0 or less generates nothing and is saved alone.
    return xbfGenAccountPayable->isChecked() && NKInvoiceLedger::amount(xrfNetTotal->text()) > TKDouble(0.0);
}

// What the order generates in its save is written with the right to add
// orders, not through the generated records' own forms.
bool FormPurchaseOrder::mayGenerate()
{
    return NKRecordRights(*this).mayAdd();
}

// The documents go before the order's lines in the request: the order's
// own record is written, its lines follow.
void FormPurchaseOrder::acceptFormPostCommit()
{
    if (_currentAction == Deleting)
        return;
    // Both fields are told in either case, since a value from an earlier Accept would otherwise
    // remain: a save refused with the box ticked may be followed by one without it.
    const bool generating = generatesDocuments();
    xfcAccountPayable->setGenerateRecord(generating);
    xfcAccountEntry->setGenerateRecord(generating);
    if (generating) {
        // Asked again at the save itself; the state of the box on the screen is not relied on.
        if (!mayGenerate()) {
            emit addLogEntry(tr("No tiene permiso para añadir órdenes de compra"), WarningMessage);
            _validationStatus = false;
            return;
        }
        const PurchaseOrderDocuments::Order order = currentOrder();
        // The flag is copied and cleared before the documents are built. If the save is refused on
        // the way, a second Accept without edits passes false, while an edit made in between
        // raises the flag and passes true.
        const bool regenerate = _orderChanged;
        _orderChanged = false;
        // The second condition catches a save that was marked as failed during the call although
        // the call itself returned true.
        if (!_documents->appendInvoiceAndPayable(order, regenerate) || !_validationStatus) {
            _validationStatus = false;
            return;
        }
        if (!_documents->appendEntry(order, regenerate)) {
            _validationStatus = false;
            return;
        }
    }
    _orderChanged = false;
    // Only a new order takes request lines; an edited one adds no marks.
    if (_currentAction == Adding)
        markRequestLines();
}

void FormPurchaseOrder::markRequestLines()
{
    // An empty list means that no line of the order came from a request, and there is nothing to
    // mark.
    const QStringList keys = askLines(QStringLiteral("RequestKeys")).toStringList();
    if (keys.isEmpty())
        return;
    NKComponentBase* lines = requiredComponent(authorizationLinesForm);
    if (!lines) {
        _validationStatus = false;
        return;
    }
    QString refused;
    // All keys are checked before a single mark is written, so one bad key among several stops the
    // whole save and is named to the user.
    if (!NKTakenRecords::wholeNumbers(keys, nullptr, &refused)) {
        emit addLogEntry(tr("La clave '%1' de una línea de autorización no es válida: no se puede marcar como usada; "
                            "vuelva a cargar los requerimientos.")
                             .arg(refused),
                         ErrorMessage);
        _validationStatus = false;
        return;
    }
    // The marks join the order's own transaction text, so they are sent with the order and not as
    // a request of their own.
    transactionXml() += NKTakenRecords(*lines, QStringLiteral("FLDPurchaseOrder")).markUsed(keys, dbTable());
}

// ---- Annulment ----------------------------------------------------------------------------

bool FormPurchaseOrder::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    Q_UNUSED(fromOtherComponent)
    // An annulled order stays annulled.
    if (restore)
        return false;
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(entryForm);
    if (!NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate))
        return false;
    // The checks go on from here only while each agrees. An order without a payable skips this
    // one.
    if (xbfGenAccountPayable->isChecked() && !payableAgrees())
        return false;
    if (xftStatus->currentValue() != openStatus) {
        emit addLogEntry(tr("La orden de compra ya fue usada, debe anular primero la recepción"), WarningMessage);
        return false;
    }
    // The ledger is asked last, after the sheets allow it. Its answer does not forbid anything by
    // itself: it fills _invoiceKeys for enableDisablePreCommitBlocks, and just a failed query
    // refuses.
    return expenseSheetsAllow() && findInvoices();
}

// The payable the order names is loaded into its form, which judges its
// own annulment.
bool FormPurchaseOrder::payableAgrees()
{
    // Closed first so that the form does not go on showing some other payable the user had open.
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(payableForm);
    // The wait below lets events run, and the form may be closed meanwhile. A QPointer turns null
    // then, which is why it is tested both before and after the wait.
    QPointer<NKComponentBase> payable = requiredComponent(payableForm);
    const QString key = xfcAccountPayable->currentValue().trimmed();
    if (!payable)
        return false;
    if (!NKSaveValue::isRecordKey(key)) {
        emit addLogEntry(tr("La orden de compra no tiene su cuenta por pagar; no se puede anular"), WarningMessage);
        return false;
    }
    // The payable is annulled with the order, by whoever may annul orders.
    if (!NKRecordRights(*this).mayAnnul()) {
        emit addLogEntry(tr("No tiene permiso para anular la orden de compra"), WarningMessage);
        return false;
    }
    NKDocumentArrival arrival(*this);
    // Expected before the form is asked to show the payable, so that a quick arrival is not
    // missed.
    arrival.expect(payableForm);
    showForeignComponent(xfcAccountPayable);
    // An arrival is not enough: the first column of the record shown has to equal the key the
    // order names, or the judgement below would be about another payable.
    if (!arrival.wait(payableWaitMs) || !payable || NKShownRecord::text(*payable, 0) != key) {
        emit addLogEntry(tr("No llegó la cuenta por pagar de la orden de compra; no se puede anular por ahora"),
                         WarningMessage);
        return false;
    }
    return payable->enableDisableValidation(false, true);
}

bool FormPurchaseOrder::storedKeys(const QString& query, const QString& keyColumn, const QString& table,
                                   const QString& where, QStringList* keys)
{
    // What an earlier query of this name left behind is forgotten, so that just an answer to this
    // one can count.
    _answeredQueries.remove(query);
    _queryKeys.remove(query);
    selectRecordsXML(query, keyColumn, table, where, QString(), QString(), true);
    // A failed query may end the wait as well, so the name must also be among those answered. A
    // query that found no rows is answered and gives an empty list with true; a failed one gives
    // false.
    if (!waitForCustomRequest(customRequestNumber()) || !_answeredQueries.contains(query)) {
        emit addLogEntry(tr("No se pudo consultar los documentos de la orden de compra; no se puede anular por ahora"),
                         FaultMessage);
        return false;
    }
    *keys = _queryKeys.value(query);
    return true;
}

bool FormPurchaseOrder::expenseSheetsAllow()
{
    const QString key = xpkPurchaseOrder->text().trimmed();
    // The key goes into the condition below without quotes, so anything that is not a record key
    // ends the check here.
    if (!NKSaveValue::isRecordKey(key))
        return false;
    // The sheet's form names its own columns; an empty answer to either request refuses the
    // annulment, as there would be nothing to query by.
    const QString keyColumn = askComponent(sheetForm, QStringLiteral("FLDKey")).toString();
    const QString orderColumn = askComponent(sheetForm, QStringLiteral("FLDPurchaseOrder")).toString();
    NKComponentBase* sheets = requiredComponent(sheetForm);
    QStringList found;
    if (!sheets || keyColumn.isEmpty() || orderColumn.isEmpty()
        || !storedKeys(expenseSheetsQuery, keyColumn, sheets->dbTable(),
                       QStringLiteral("%1 = %2 AND sysEnabled = 1 AND sysAuthorized = 1").arg(orderColumn, key),
                       &found))
        return false;
    // Sheets that are disabled or not authorized were left out by the condition, so they do not
    // hold the order back.
    if (found.isEmpty())
        return true;
    emit addLogEntry(tr("Se generó por lo menos una planilla de gastos con esta orden de compra. Código '%1'")
                         .arg(found.first()),
                     WarningMessage);
    return false;
}

// The invoices the order put into the purchases ledger name it as their
// origin.
bool FormPurchaseOrder::findInvoices()
{
    // Emptied before any return, so that keys found for another order cannot get into this
    // annulment.
    _invoiceKeys.clear();
    if (!xbfGenAccountPayable->isChecked())
        return true;
    NKComponentBase* ledger = requiredComponent(NKPurchaseInvoice::ledgerForm());
    if (!ledger)
        return false;
    return storedKeys(invoicesQuery, QStringLiteral("pkyPurchasesLedger"), ledger->dbTable(),
                      QStringLiteral("fldParentComponent = %1 AND cosComponentKey = %2 AND sysEnabled = 1")
                          .arg(NKSqlLiteral::quoted(componentName()), NKSqlLiteral::quoted(xpkPurchaseOrder->text())),
                      &_invoiceKeys);
}

void FormPurchaseOrder::processCustomAnswerExec(const QString& requestName, const QStringList& rows, int status)
{
    if (requestName != expenseSheetsQuery && requestName != invoicesQuery)
        return;
    // A failed query leaves the documents unknown: the annulment is refused.
    if (status == 0)
        return;
    // Noted even when there are no rows. This is how storedKeys tells an empty result from a
    // failure.
    _answeredQueries.insert(requestName);
    QStringList keys;
    // The key is the row's first value: "17|A|B" gives "17".
    for (const QString& row : rows)
        keys << row.section(valueSeparator, 0, 0).trimmed();
    _queryKeys.insert(requestName, keys);
}

QStringList FormPurchaseOrder::enableDisablePreCommitBlocks(bool restore)
{
    QStringList blocks;
    // "-1" leaves a modifier as it is.
    const QStringList annulled{QStringLiteral("0"),  QStringLiteral("-1"), QStringLiteral("-1"),
                               QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
    // The framework annuls the payable and the entry the order links; the
    // payable adds what its own annulment changes, the ledger's invoices
    // name the order only as their origin.
    if (xbfGenAccountPayable->isChecked()) {
        // The payable's blocks are taken while its form still holds the record loaded by
        // payableAgrees; the form is closed right after.
        if (NKComponentBase* payable = requiredComponent(payableForm))
            blocks << payable->enableDisablePreCommitBlocks(restore);
        if (NKMainWindowBase* host = mainWindow())
            host->closeComponent(payableForm);
        if (NKComponentBase* ledger = requiredComponent(NKPurchaseInvoice::ledgerForm())) {
            for (const QString& key : qAsConst(_invoiceKeys)) {
                // Invoices are changed one by one with the keys findInvoices kept. Of their
                // modifiers the first becomes 0 and the other five stay.
                if (NKSaveValue::isRecordKey(key))
                    blocks << ledger->changeModifiersXML(key, annulled, false);
            }
        }
    }
    // The request lines the order bought are free again; they still name it.
    if (NKComponentBase* lines = requiredComponent(authorizationLinesForm))
        blocks << NKTakenRecords(*lines, QStringLiteral("FLDPurchaseOrder"))
                      .release(xpkPurchaseOrder->text(), NKTakenRecords::Pointer::Kept);
    // A component with nothing to change may add an empty text, which is not a block to send.
    blocks.removeAll(QString());
    return blocks;
}

// ---- Import -------------------------------------------------------------------------------

void FormPurchaseOrder::importData()
{
    // The button's state is not relied on: lines are imported into a new order alone, and by
    // someone who may add orders.
    if (_currentAction != Adding || !NKRecordRights(*this).mayAdd())
        return;
    // The lines are still to come, so the header is checked with the test for empty lines turned
    // off. It is turned on again before the result is looked at, so that a refused header does not
    // leave it off.
    askLines(QStringLiteral("SetCheckIfEmpty"), false);
    const bool headerValid = validateForm(nullptr);
    askLines(QStringLiteral("SetCheckIfEmpty"), true);
    if (!headerValid) {
        NKFormMessage::warn(title(), tr("La cabecera contiene datos incorrectos"));
        return;
    }
    const QString fileName = NKFilePrompt::openFileName(this, tr("Archivo a importar"));
    if (fileName.isEmpty())
        return;
    // A file taken over completely is saved at once, without another press of Accept.
    if (importLines(fileName))
        acceptForm();
}

bool FormPurchaseOrder::importLines(const QString& fileName)
{
    NKBarSeparatedFile file(importFields);
    QString error;
    // The file is read before the typed lines go: a file that cannot be
    // read leaves them.
    if (!file.read(fileName, _importEncoding, &error)) {
        NKFormMessage::warn(title(), error);
        return false;
    }
    NKComponentBase* lines = component(linesForm);
    if (!lines)
        return false;
    QStandardItemModel* model = lines->componentObjectModel();
    // Every row but the last goes: of 4 rows, rows 0 to 2 are removed. With one row or none there
    // is nothing to remove.
    if (model->rowCount() > 1)
        model->removeRows(0, model->rowCount() - 1);
    for (int number = 1; number <= file.lineCount(); ++number) {
        QStringList fields;
        // The first line that does not pass ends the import. Lines taken over before it stay in
        // the grid, but the false returned keeps importData from saving them.
        if (!file.line(number, {1, 2}, &fields, &error, NKBarSeparatedFile::Numbers::AboveZero)) {
            NKFormMessage::warn(title(), error);
            return false;
        }
        askLines(QStringLiteral("PrependData"), fields);
    }
    return true;
}
