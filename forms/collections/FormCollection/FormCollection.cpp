#include "FormCollection.h"

#include "NKComponentBaseEmbedded.h"
#include "NKComponentWait.h"
#include "NKDocumentArrival.h"
#include "NKExchangeRateRecords.h"
#include "NKFiscalMonth.h"
#include "NKDebtor.h"
#include "NKFormMessage.h"
#include "NKMainWindowBase.h"
#include "NKValidatorCreator.h"
#include "QKSortFilterProxyModel.h"

#include <QDataWidgetMapper>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

const QString rateForm = QStringLiteral("FormExchangeRateDetail");
const QString accountingForm = QStringLiteral("FormAccountingConfig");
const QString detailForm = QStringLiteral("FormCollectionDetail");
const QString bankDetailForm = QStringLiteral("FormBankDetail");
const QString bankMovementForm = QStringLiteral("FormBankMovement");
const QString pettyCashMovementForm = QStringLiteral("FormPettyCashMovement");
const QString checkForm = QStringLiteral("FormCheck");
const QString receivableForm = QStringLiteral("FormAccountsReceivable");
const QString entryForm = QStringLiteral("FormAccountEntry");
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString pettyCashWay = QStringLiteral("1");
const QString checkWay = QStringLiteral("2");
const QString bankWay = QStringLiteral("3");
const QString cardWay = QStringLiteral("4");
// How long an annulment waits for the record of its way.
constexpr int wayRecordWaitMs = 30000;
// The status of a check whose collection was annulled.
const QString annulledCheck = QStringLiteral("6");

} // namespace

int FormCollection::componentType()
{
    return Transaction;
}

QIcon FormCollection::icon()
{
    return QIcon();
}

QString FormCollection::title()
{
    return tr("Cobro");
}

QString FormCollection::componentName()
{
    return QStringLiteral("FormCollection");
}

QString FormCollection::dbTable()
{
    return QStringLiteral("colCollection");
}

bool FormCollection::automaticBrowse() const
{
    return isAutomaticBrowse;
}

void FormCollection::uiSetup()
{
    setupUi(this);
    for (QComboBox* combo : {static_cast<QComboBox*>(xfcRoute), static_cast<QComboBox*>(xfcCurrency),
                             static_cast<QComboBox*>(xfcBank), static_cast<QComboBox*>(xfcBankDetail)})
        combo->setCurrentIndex(-1);
}

const FormCollection::Way* FormCollection::wayOf(const QString& route)
{
    static const QList<QPair<QString, Way>> ways{
        {pettyCashWay, {pettyCashMovementForm, QStringLiteral("codPettyCashMovement"), QT_TR_NOOP("Mov.Caja"),
                        PettyCashMovementColumn}},
        {checkWay, {checkForm, QStringLiteral("codCheck"), QT_TR_NOOP("Cheque"), CheckColumn}},
        {bankWay, {bankMovementForm, QStringLiteral("codBankMovement"), QT_TR_NOOP("Mov.Banco"), BankMovementColumn}},
        {cardWay, {receivableForm, QStringLiteral("codAccountsReceivable"), QT_TR_NOOP("Cta.X Cobrar"),
                   ReceivableColumn}}};
    for (const auto& way : ways) {
        if (way.first == route)
            return &way.second;
    }
    return nullptr;
}

QString FormCollection::route() const
{
    return xfcRoute->currentValue().simplified();
}

bool FormCollection::addingWithRoute(const QString& way) const
{
    return _currentAction == Adding && route() == way;
}

// ---- Building the screen and the set-ups ------------------------------------------------

void FormCollection::activateInit()
{
    isAutomaticBrowse = true;
    NKComponentBase::activateInit();
}

void FormCollection::createUIPost()
{
    bankMovementInitPending = true;
    if (NKComponentBase* rates = component(rateForm)) {
        exchangeRateEmbedded = rates->createEmbedded(0, 0, tr("Tipo de Cambio"), this, addStackPage());
        officialRateEmbedded = rates->createEmbedded(0, 0, tr("Tipo de Cambio Oficial"), this, addStackPage());
    }
    generateAccount = true;
    // The context is the record's own modifier: a collection may go without.
    xftContext->setNull(true);
    ledAdjustment->setValidator(
        NKValidatorCreator::createValidator(ledAdjustment, QStringLiteral("DECIMAL"), QString(), QString()));
    connect(xrfDocumentNumber, &QLineEdit::editingFinished, this, &FormCollection::dataChanged);
    for (QComboBox* combo : {static_cast<QComboBox*>(xfcRoute), static_cast<QComboBox*>(xfcBankDetail)})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormCollection::dataChanged);
    connect(xfcCurrency, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormCollection::recalculateERDif);
    if (exchangeRateEmbedded)
        connect(exchangeRateEmbedded, SIGNAL(customData(QString)), this, SLOT(exchangeRateChanged()));
    reconnectPayer(true);
    for (DKForeignTextField* payer : {xftClient, xftEmployee})
        connect(payer, &DKForeignTextField::statusChanged, this, &FormCollection::payerStatusChanged);
    connect(xfcBank, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FormCollection::bankChanged);
    connect(xftContext, SIGNAL(editingFinished()), this, SLOT(dataChanged()));
}

void FormCollection::reconnectPayer(bool connected)
{
    for (DKForeignTextField* payer : {xftClient, xftEmployee}) {
        disconnect(payer, SIGNAL(editingFinished()), this, SLOT(verifyPersonOrCompany()));
        if (connected)
            connect(payer, SIGNAL(editingFinished()), this, SLOT(verifyPersonOrCompany()));
    }
}

bool FormCollection::addCondition()
{
    return NKExchangeRateRecords::exist(
        *this, tr("No es posible añadir asientos sin haber creado por lo menos un registro de Tipo de Cambio"));
}

bool FormCollection::editCondition()
{
    return false;
}

void FormCollection::showBankFields()
{
    const bool shown = addingWithRoute(bankWay);
    for (QWidget* widget : QList<QWidget*>{lblBank, lblBankDetail, xfcBank, xfcBankDetail})
        widget->setVisible(shown);
}

void FormCollection::addSetupConf()
{
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormCollection::getExchangeRate);
    for (NKComponentBaseEmbedded* rates : {exchangeRateEmbedded.data(), officialRateEmbedded.data()}) {
        if (rates)
            rates->addSetup();
    }
    connect(xdfDate, &QDateEdit::dateChanged, this, &FormCollection::getExchangeRate);
    getExchangeRate(QDate::currentDate());
    isDataChanged = false;
    for (QWidget* widget : QList<QWidget*>{xdfDate, xftClient, xftEmployee, xfcRoute, xftCollector, xfcCurrency})
        widget->setEnabled(true);
    if (_stackedWidget)
        _stackedWidget->setEnabled(true);
    xfcAccountEntry->setEnabled(false);
    if (bankMovementInitPending) {
        bankMovementInitPending = false;
        if (NKComponentBase* movements = component(bankMovementForm)) {
            movements->activateInit();
            waitComponentPartInit(movements);
        }
    }
    xfcMovement->hide();
    lblMovement->hide();
    xfcRoute->setCurrentValue(pettyCashWay);
    showBankFields();
    xtfDescription->setProperty("TxtValue", QString());
    ledAdjustment->setText(QStringLiteral("0"));
    ledAdjustment->show();
    lblAdjustment->show();
    enableBanking(false);
    xbfPrintAccountEntry->hide();
}

void FormCollection::editSetup(const QVariant& values, const QVariant& displayValues, const QList<int>& modifiers)
{
    disconnect(xdfDate, &QDateEdit::dateChanged, this, &FormCollection::getExchangeRate);
    for (QWidget* widget : QList<QWidget*>{lblBank, lblBankDetail, xfcBank, xfcBankDetail})
        widget->hide();
    NKComponentBase::editSetup(values, displayValues, modifiers);
    const QVariantList raw = values.toList();
    const QString way = raw.value(RouteColumn).toString().simplified();
    const Way* record = wayOf(way);
    if (way.toInt() > lastWayWithRecord || !record) {
        xfcMovement->hide();
        lblMovement->hide();
        return;
    }
    xfcMovement->setForeignComponentName(record->form);
    xfcMovement->setFieldName(record->field);
    lblMovement->setText(tr(record->caption));
    xfcMovement->setCurrentValue(raw.value(record->column).toString());
    if (_widgetMapper) {
        _widgetMapper->removeMapping(xfcMovement);
        const int column = headerFieldsMap(record->field);
        if (column > 0)
            _widgetMapper->addMapping(xfcMovement, column);
    }
    xfcMovement->show();
    lblMovement->show();
}

void FormCollection::editSetupConf()
{
    for (QWidget* widget : QList<QWidget*>{xfcRoute, xdfDate, xftClient, xftCollector, xftEmployee})
        widget->setEnabled(false);
    if (_stackedWidget)
        _stackedWidget->setEnabled(false);
    xfcAccountEntry->setEnabled(true);
    for (NKComponentBaseEmbedded* rates : {exchangeRateEmbedded.data(), officialRateEmbedded.data()}) {
        if (!rates)
            continue;
        rates->addSetup();
        rates->processRequestExec(QStringLiteral("BrowseER"), xftExchangeRate->currentValue());
    }
    xfcCurrency->setEnabled(false);
    const QStandardItem* origin = _objectModel ? _objectModel->item(0, ParentComponentColumn) : nullptr;
    if (origin && !origin->text().simplified().isEmpty())
        xfcParentComponent->setForeignComponentName(origin->text().simplified());
    xfcParentComponent->setProperty("Disable", QStringLiteral("0"));
    isDataChanged = false;
    ledAdjustment->hide();
    lblAdjustment->hide();
    lblType->show();
    xftType->show();
    xftType->setEnabled(false);
    xftType->setNull(true);
    xbfPrintAccountEntry->show();
}

void FormCollection::postFillForeignModel(const QString& foreignComponentName)
{
    NKComponentBase::postFillForeignModel(foreignComponentName);
    const bool routes = foreignComponentName == QLatin1String("FormCollectionRoute");
    if ((!routes && foreignComponentName != QLatin1String("FormCurrency")) || !_objectModel)
        return;
    const QStandardItem* cell = _objectModel->item(0, routes ? RouteColumn : CurrencyColumn);
    if (!cell)
        return;
    const QString shown = cell->text().simplified();
    if (!shown.isEmpty())
        (routes ? xfcRoute : xfcCurrency)->setCurrentValue(shown);
    isDataChanged = true;
}

void FormCollection::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText == xftEmployee || foreignText == xftCollector)
        askComponent(QStringLiteral("FormPerson"), QStringLiteral("SetEmployeeFilter"), QString());
    NKComponentBase::preShowSearchPanel(foreignText);
}

void FormCollection::setForeignKey(const QString& status, const QString& row, const QString& senderWidget,
                                   const QString& key, const QString& role, const QString& rowModifiers)
{
    if (role == QLatin1String("Label") || role == QLatin1String("Complete"))
        NKComponentBase::setForeignKey(status, row, senderWidget, key, role, rowModifiers);
}

// Choosing the payer of a new collection lists the payer's receivables; a
// key that names no payer (the server found none, or the field's filter
// refused it) leaves the grid empty.
void FormCollection::payerStatusChanged(int status)
{
    auto* field = qobject_cast<DKForeignTextField*>(sender());
    if (_currentAction != Adding || !field)
        return;
    if (status == DKForeignTextField::Invalid)
        askDetail(QStringLiteral("ClearAccountsReceivable"));
    else if (status == DKForeignTextField::Valid && !field->currentValue().simplified().isEmpty())
        askDetail(QStringLiteral("SetAccountsReceivable"),
                  QStringList{field == xftClient ? QStringLiteral("Company") : QStringLiteral("Employee"),
                              field->currentValue().simplified()});
}

// ---- Slots ------------------------------------------------------------------------------

void FormCollection::dataChanged()
{
    isDataChanged = true;
    if (sender() == xfcRoute)
        showBankFields();
}

// The client and the employee exclude each other.
void FormCollection::verifyPersonOrCompany()
{
    isDataChanged = true;
    if (_currentAction == Editing)
        return;
    reconnectPayer(false);
    if (sender() == xftClient)
        xftEmployee->setCurrentValue(QString());
    else
        xftClient->setCurrentValue(QString());
    reconnectPayer(true);
}

void FormCollection::bankChanged()
{
    processRequest(bankDetailForm, QStringLiteral("BrowsePerBank"),
                   QStringList{xfcBank->currentValue(), componentName()});
    isDataChanged = true;
}

void FormCollection::exchangeRateChanged()
{
    isDataChanged = true;
    askDetail(QStringLiteral("RecalculateERDif"));
}

void FormCollection::recalculateERDif()
{
    isDataChanged = true;
    askDetail(QStringLiteral("RecalculateERDif"));
}

void FormCollection::getExchangeRate(QDate date)
{
    for (NKComponentBaseEmbedded* rates : {exchangeRateEmbedded.data(), officialRateEmbedded.data()}) {
        if (rates)
            rates->processRequestExec(QStringLiteral("GetLastExchangeRate"), date.toString(dateFormat));
    }
    isDataChanged = true;
    // Only a payer whose key was found has its receivables loaded.
    const QStringList payer = payerData();
    if (!payer.first().isEmpty())
        askDetail(QStringLiteral("SetAccountsReceivable"), payer);
}

// ---- Requests ---------------------------------------------------------------------------

QStringList FormCollection::payerData() const
{
    // A stored collection's payer is its record's, whether or not the
    // look-up of its name has come back yet.
    const bool stored = _currentAction == Editing;
    const auto found = [stored](const DKForeignTextField* field) {
        return !field->currentValue().simplified().isEmpty()
            && (stored || field->status() == DKForeignTextField::Valid);
    };
    if (found(xftClient))
        return {QStringLiteral("Company"), xftClient->currentValue().simplified()};
    if (found(xftEmployee))
        return {QStringLiteral("Employee"), xftEmployee->currentValue().simplified()};
    return {QString(), QString()};
}


QString FormCollection::accountingCurrency()
{
    return processRequest(accountingForm, QStringLiteral("Currency"), QVariant()).toString();
}

// An amount [currency, amount] converted at one of the collection's rates.
QVariant FormCollection::convert(NKComponentBaseEmbedded* rates, const QVariant& argument, const QString& to)
{
    const QStringList amount = argument.toStringList();
    const QString value = amount.value(1).trimmed().isEmpty() ? QStringLiteral("0") : amount.value(1);
    if (!rates)
        return QVariant();
    return rates->processRequestExec(QStringLiteral("ConvertCurrency"), QStringList{amount.value(0), to, value});
}

QVariant FormCollection::askDetail(const QString& request, const QVariant& argument)
{
    NKComponentBase* detail = requiredComponent(detailForm);
    return detail ? detail->processRequestExec(request, argument) : QVariant();
}

void FormCollection::setDescription(const QString& text)
{
    xtfDescription->setProperty("TxtValue", text);
    xtfDescription->setPlainText(text);
}

// A receivable subject to banking being collected requires the banking type.
void FormCollection::enableBanking(bool enabled)
{
    lblType->setVisible(enabled);
    xftType->setVisible(enabled);
    xftType->setEnabled(enabled);
    xftType->setNull(!enabled);
    if (!enabled)
        xftType->setCurrentValue(QString());
}

QVariant FormCollection::processRequestExec(const QString& request, const QVariant& argument)
{
    static const QList<QPair<QString, QString>> columnNames{
        {QStringLiteral("FLDKey"), QStringLiteral("pkyCollection")},
        {QStringLiteral("FLDConcept"), QStringLiteral("codConcept")},
        {QStringLiteral("FLDDate"), QStringLiteral("fldDate")},
        {QStringLiteral("FLDCurrency"), QStringLiteral("codCurrency")},
        {QStringLiteral("FLDExchangeRate"), QStringLiteral("codExchangeRate")},
        {QStringLiteral("FLDAccountEntry"), QStringLiteral("codAccountEntry")}};
    for (const auto& name : columnNames) {
        if (name.first == request)
            return name.second;
    }
    if (request == QLatin1String("PayerData"))
        return payerData();
    if (request == QLatin1String("PrintAccountEntry"))
        return xbfPrintAccountEntry->isChecked();
    if (request == QLatin1String("SetDescription"))
        setDescription(argument.toString());
    else if (request == QLatin1String("SetMainFrameEnabled"))
        frmMain->setEnabled(argument.toBool());
    else if (request == QLatin1String("GenerateAccount"))
        generateAccount = argument.toBool();
    else if (request == QLatin1String("SetAutomaticBrowse"))
        isAutomaticBrowse = argument.toBool();
    else if (request == QLatin1String("Currency"))
        return xfcCurrency->currentValue();
    else if (request == QLatin1String("ConvertCurrency"))
        return convert(officialRateEmbedded, argument, accountingCurrency());
    else if (request == QLatin1String("ConvertAcrToCollectionCurrent"))
        return convert(exchangeRateEmbedded, argument, xfcCurrency->currentValue());
    else if (request == QLatin1String("ConvertAcrToCollectionOfficial"))
        return convert(officialRateEmbedded, argument, xfcCurrency->currentValue());
    else if (request == QLatin1String("SetDataChanged"))
        isDataChanged = true;
    else if (request == QLatin1String("SetExchangeRateKey"))
        NKExchangeRateRecords::takeChosenSheet(*xftExchangeRate, _widgetMapper, argument.toString());
    else if (request == QLatin1String("CurrentDate"))
        return xdfDate->date().toString(dateFormat);
    else if (request == QLatin1String("Destiny") || request == QLatin1String("Origin"))
        return NKDebtor(xftClient, xftEmployee).costCenter(*this);
    else if (request == QLatin1String("EnableBanking"))
        enableBanking(argument.toBool());
    return QVariant();
}

// ---- Checks -----------------------------------------------------------------------------

bool FormCollection::validateForm(QWidget** focusWidget)
{
    // The exchange rate of the collection's date may still be looked up.
    NKComponentWait::until([this] { return xftExchangeRate->status() != DKForeignTextField::Searching; });
    return NKComponentBase::validateForm(focusWidget);
}

bool FormCollection::monthIsOpen()
{
    return NKFiscalMonth::isOpen(*this, xdfDate->date(), xdfDate);
}

bool FormCollection::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    if (!monthIsOpen())
        return false;
    // A document another form generates asks nothing about its date.
    if (generateAccount && !NKFormMessage::futureDateAccepted(title(), xdfDate->date()))
        return false;
    if (!NKDebtor(xftClient, xftEmployee).isOneOfThem(*this))
        return false;
    const QString way = route();
    if (way == bankWay) {
        const QString accountCurrency =
            askComponent(bankDetailForm, QStringLiteral("Currency"), xfcBankDetail->currentValue()).toString();
        if (xfcCurrency->currentValue() != accountCurrency) {
            xfcBankDetail->setFocus(Qt::OtherFocusReason);
            emit addLogEntry(tr("Se debe escoger una cuenta de banco con la misma moneda de la cobranza"),
                             WarningMessage);
            return false;
        }
    }
    if (!xftType->isHidden() && way != bankWay && way != checkWay) {
        emit addLogEntry(tr("Se está cobrando una cuenta sujeta a bancarización por lo que solo puede escoger "
                            "cheque o trfs.bancaria en la vía de cobro"),
                         WarningMessage);
        return false;
    }
    // The record of a way that names one is generated with the
    // collection's entry; until a save can generate it, a collection of
    // such a way would be stored without its record and could never be
    // annulled.
    if (generateAccount && wayOf(way)) {
        xfcRoute->setFocus(Qt::OtherFocusReason);
        emit addLogEntry(tr("La cobranza por la vía '%1' aún no puede generar su registro; escoja una vía con "
                            "cuenta propia")
                             .arg(xfcRoute->currentText()),
                         WarningMessage);
        return false;
    }
    return true;
}

void FormCollection::acceptFormPostCommit()
{
    // The collection links only the records its save generates: its lines
    // and the balances of its receivables generate no entry and no record
    // of the way.
    for (DKForeignComponent* link : {xfcAccountEntry, xfcMovement})
        link->setGenerateRecord(false);
    isDataChanged = false;
    generateAccount = true;
}

void FormCollection::acceptFormPost()
{
    // A stored collection saved again shows what was stored.
    if (_currentAction == Editing && _currentIndex.isValid())
        editSetupFromIndex(componentSearchModel()->mapFromSource(_currentIndex));
}

// ---- Annulment --------------------------------------------------------------------------

void FormCollection::enablePost(bool annul)
{
    const QString way = route();
    const QString form = way == pettyCashWay ? pettyCashMovementForm
        : way == bankWay                     ? bankMovementForm
                                             : QString();
    if (NKComponentBase* wayForm = form.isEmpty() ? nullptr : component(form))
        wayForm->enablePost(annul);
}

bool FormCollection::enableDisableValidation(bool restore, bool fromOtherComponent)
{
    // An annulled collection is never restored.
    if (restore)
        return false;
    const QStandardItem* origin = _objectModel ? _objectModel->item(0, ParentComponentColumn) : nullptr;
    if (!fromOtherComponent && origin && !origin->text().simplified().isEmpty()) {
        emit addLogEntry(tr("La cobranza fue generada por otro componente. Debe realizar la operación en el "
                            "componente origen."),
                         WarningMessage);
        return false;
    }
    if (!monthIsOpen())
        return false;
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(entryForm);
    return wayRecordAllowsAnnulment(route());
}

bool FormCollection::wayRecordAllowsAnnulment(const QString& way)
{
    const Way* record = wayOf(way);
    if (!record)
        return true;
    const QString link = xfcMovement->currentValue().simplified();
    if (link.isEmpty() || link == QLatin1String("0")) {
        if (way == cardWay)
            return true;
        emit addLogEntry(tr("No se cargó el movimiento correctamente."), WarningMessage);
        return false;
    }
    if (!loadWayRecord(*record))
        return false;
    NKComponentBase* wayForm = component(record->form);
    if (way == checkWay) {
        if (wayForm->processRequestExec(QStringLiteral("IsRegistered"), QVariant()).toBool())
            return true;
        emit addLogEntry(tr("El cheque cambió de estado, ya no es posible anular"), WarningMessage);
        return false;
    }
    if (way == pettyCashWay)
        wayForm->processRequestExec(QStringLiteral("GetBalance"), QVariant());
    return wayForm->enableDisableValidation(false, true);
}

// The record of the way, found through the collection's link, is loaded
// into its form before that form is asked about it; false, with the user
// told, when it did not come in time.
bool FormCollection::loadWayRecord(const Way& way)
{
    if (!requiredComponent(way.form))
        return false;
    if (NKMainWindowBase* host = mainWindow())
        host->closeComponent(way.form);
    NKDocumentArrival arrival(*this);
    arrival.expect(way.form);
    showForeignComponent(xfcMovement);
    if (arrival.wait(wayRecordWaitMs) && component(way.form))
        return true;
    emit addLogEntry(tr("No llegó el registro de la vía de cobro; no se puede anular por ahora"), WarningMessage);
    return false;
}

QStringList FormCollection::enableDisablePreCommitBlocks(bool restore)
{
    QStringList blocks;
    if (restore)
        return blocks;
    blocks = askDetail(QStringLiteral("DisableXMLBlock")).toStringList();
    const QString way = route();
    const Way* record = wayOf(way);
    NKComponentBase* wayForm = record ? component(record->form) : nullptr;
    const QString link = xfcMovement->currentValue().simplified();
    if (wayForm && !link.isEmpty() && link != QLatin1String("0")) {
        wayForm->activateInit();
        waitComponentInit(wayForm);
        if (way == checkWay)
            blocks << wayForm->editRecord({{link, annulledCheck}},
                                          {wayForm->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(),
                                           wayForm->processRequestExec(QStringLiteral("FLDStatus"), QVariant())
                                               .toString()},
                                          QString(), false);
        else
            blocks << wayForm->enableDisablePreCommitBlocks(false);
    }
    if (NKMainWindowBase* host = mainWindow()) {
        host->closeComponent(entryForm);
        if (record)
            host->closeComponent(record->form);
    }
    return blocks;
}
