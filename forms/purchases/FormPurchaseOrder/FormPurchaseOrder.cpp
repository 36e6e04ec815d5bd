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

#include <QDataWidgetMapper>
#include <QStandardItemModel>

namespace {

const QString linesForm = QStringLiteral("FormPurchaseOrderDetail");
const QString openStatus = QStringLiteral("1");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QChar valueSeparator = QLatin1Char('|');

} // namespace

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
    return tr("FormPurchaseOrder");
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
    _ratePage = new NKExchangeRatePage(*this, xdfDate);
    _ratePage->create();
    _firstAddSetup = true;
    connect(pbtLoadPurchaseRequests, &QPushButton::clicked, this, &FormPurchaseOrder::loadPurchaseRequests);
    connect(xftSupplier, SIGNAL(editingFinished()), this, SLOT(delPendingRequests()));
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormPurchaseOrder::dataChanged);
    connect(xrfGlobalDiscountPercent, &QLineEdit::editingFinished, this, &FormPurchaseOrder::calculateGlobalDiscount);
    if (_ratePage->subForm())
        connect(_ratePage->subForm(), SIGNAL(customData(QString)), this, SLOT(dataChanged()));
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormPurchaseOrder::dataChanged);
    connect(xrfNumber, &QLineEdit::editingFinished, this, &FormPurchaseOrder::dataChanged);
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
    connect(xrfContract, &QLineEdit::editingFinished, this, &FormPurchaseOrder::dataChanged);
    for (QComboBox* combo : {static_cast<QComboBox*>(xfcDocumentType), static_cast<QComboBox*>(xfcWarehouse)})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormPurchaseOrder::dataChanged);
    for (QRadioButton* discountKind : {rbtFunctional, rbtPromotional})
        connect(discountKind, &QRadioButton::clicked, this, &FormPurchaseOrder::dataChanged);
    connect(xbfBanking, &QCheckBox::toggled, this, &FormPurchaseOrder::dataChanged);
    connect(xbfGenAccountPayable, &QCheckBox::clicked, this, &FormPurchaseOrder::showDocType);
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
    for (QWidget* widget : QList<QWidget*>{xrfNumber, xfcCurrency, xftSupplier, xfcWarehouse})
        widget->setEnabled(true);
    for (QLineEdit* edit : QList<QLineEdit*>{ledGlobalDiscount, ledTotalDiscount, xrfGrossTotal})
        edit->setText(QStringLiteral("0"));
    xbfGenAccountPayable->setEnabled(true);
    rbtFunctional->setEnabled(false);
    rbtPromotional->setEnabled(false);
    pbtLoadPurchaseRequests->show();
    calculateTotal();
    _orderChanged = true;
    showDocType();
    pbtImportOrder->setEnabled(true);
    xtfDescription->setProperty("TxtValue", QString());
    xbfPrintAccountEntry->hide();
}

bool FormPurchaseOrder::editCondition()
{
    const bool annulled = _functionPanel && _functionPanel->buttonChecked(NKComponentFunctionPanel::DisableButton);
    return !xbfGenAccountPayable->isChecked() && xftStatus->currentValue() == openStatus && !annulled;
}

void FormPurchaseOrder::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    // A stored order keeps the exchange rate it was saved with.
    _ratePage->keepSheet();
    const QVariantList record = values.toList();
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
    if (senderWidget != xftSupplier->objectName() || status != QLatin1String("1"))
        return;
    // The supplier goes into the record before the lists are refilled.
    submitFields();
    NKContactLists::refill(*this, QVariantList{key, componentName()});
}

void FormPurchaseOrder::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText == xftSupplier)
        askComponent(QStringLiteral("FormCompany"), QStringLiteral("SetSupplierFilter"), QString());
    NKComponentBase::preShowSearchPanel(foreignText);
}

// ---- Slots --------------------------------------------------------------------------------

void FormPurchaseOrder::loadPurchaseRequests()
{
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
    discountFields().takeGlobalPercent();
    calculateTotal();
}

void FormPurchaseOrder::calculateTotal()
{
    discountFields().showTotals();
    NKBankingFields::follow(
        *this, xrfNetTotal->text(), xfcCurrency->currentValue(),
        [this](const QString& from, const QString& to, const QString& amount) { return convert(from, to, amount); },
        lblContract, xrfContract, xbfBanking);
}

// ---- Requests -----------------------------------------------------------------------------

QVariant FormPurchaseOrder::browseOpenOrders()
{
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
    if (request == QLatin1String("CurrentSupplier"))
        return xftSupplier->status() == DKForeignTextField::Valid ? xftSupplier->currentValue() : QString();
    if (request == QLatin1String("CurrentCurrency"))
        return xfcCurrency->currentValue();
    if (request == QLatin1String("SetGrossTotal")) {
        xrfGrossTotal->setText(argument.toString());
        calculateDiscount();
        calculateTotal();
        return QVariant();
    }
    if (request == QLatin1String("SetPartialDiscount")) {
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
    return NKComponentBase::validateForm(focusWidget);
}

bool FormPurchaseOrder::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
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
    if (QStandardItem* kind = _objectModel->item(0, DiscountFunctionalColumn))
        kind->setData(rbtFunctional->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), Qt::DisplayRole);
}
