/*
 * Keeps the number range of a counterfoil book: it proposes the start of a new book, derives the
 * end from the start and the quantity, and has the detail form prepare the number lines. Adding a
 * book runs addSetupConf, which queries the highest end number through nextStartNumber; the reply
 * arrives in processCustomAnswerExec and is handed back in _nextStart. Later edits of the start or
 * the quantity pass through changeEndNumber to prepareNumbers. A used book leaves that path early
 * and has its main frame disabled.
 */
#include "FormOrderNoteCounterfoil.h"

namespace {

const QString highestNumberQuery = QStringLiteral("SELVerifyCounterfoils");
const QString numbersForm = QStringLiteral("FormOrderNoteCounterfoilDetail");

} // namespace

FormOrderNoteCounterfoil::FormOrderNoteCounterfoil() = default;

int FormOrderNoteCounterfoil::componentType()
{
    return Register;
}

QIcon FormOrderNoteCounterfoil::icon()
{
    return QIcon();
}

QString FormOrderNoteCounterfoil::title()
{
    return tr("Talonario de Pedidos");
}

QString FormOrderNoteCounterfoil::componentName()
{
    return QStringLiteral("FormOrderNoteCounterfoil");
}

QString FormOrderNoteCounterfoil::dbTable()
{
    return QStringLiteral("slsOrderNoteCounterfoil");
}

void FormOrderNoteCounterfoil::uiSetup()
{
    setupUi(this);
}

void FormOrderNoteCounterfoil::createUIPost()
{
    _endNumberGuard = false;
    sbxQuantity->setStyleSheet(QStringLiteral("background-color: #D8E2EC"));
    connect(xifStartNumber, &QSpinBox::editingFinished, this, &FormOrderNoteCounterfoil::changeEndNumber);
    connect(sbxQuantity, &QSpinBox::editingFinished, this, &FormOrderNoteCounterfoil::changeEndNumber);
}

void FormOrderNoteCounterfoil::addSetupConf()
{
    showUsed(false);
    // With no records the query is skipped and the first book starts at 1.
    xifStartNumber->setValue(totalRecords() > 0 ? nextStartNumber() : 1);
    _endNumberGuard = false;
    prepareNumbers();
    frmMain->setEnabled(true);
}

int FormOrderNoteCounterfoil::nextStartNumber()
{
    // Reset first, so that a failed or unanswered query yields 1 and not the number found by an
    // earlier call. The reply overwrites it during the wait below.
    _nextStart = 1;
    selectRecordsXML(highestNumberQuery, QStringLiteral("MAX(fldEndNumber)"), dbTable(), QString(),
                     QString(), QString(), true);
    waitForCustomRequest(customRequestNumber());
    return _nextStart;
}

void FormOrderNoteCounterfoil::processCustomAnswerExec(const QString& requestName,
                                                       const QStringList& rows, int status)
{
    if (requestName != highestNumberQuery)
        return;
    bool isNumber = false;
    // The maximum is the first field of the first row; a highest end of 150 makes the new book
    // start at 151.
    const int highest = rows.value(0).section(QLatin1Char('|'), 0, 0).toInt(&isNumber);
    if (status == 0) {
        emit addLogEntry(tr("Se produjo un error al intentar determinar el número de pedido "
                            "inicial del nuevo talonario"),
                         FaultMessage);
        return;
    }
    // No book holds a number yet when the highest one is empty.
    _nextStart = isNumber ? highest + 1 : 1;
}

void FormOrderNoteCounterfoil::editSetupConf()
{
    showUsed(xbfIsUsed->isChecked());
    // The guard keeps changeEndNumber from preparing the lines again while a stored book is being
    // shown. Both ends of the range count, so 101 to 150 gives 150 - 101 + 1 = 50.
    _endNumberGuard = true;
    sbxQuantity->setValue(xifEndNumber->value() - xifStartNumber->value() + 1);
    _endNumberGuard = false;
}

void FormOrderNoteCounterfoil::showUsed(bool used)
{
    xbfIsUsed->setChecked(used);
    xbfIsUsed->setText(used ? tr("Usado") : tr("Sin Usar"));
    frmMain->setEnabled(!used);
}

void FormOrderNoteCounterfoil::changeEndNumber()
{
    if (xbfIsUsed->isChecked() || _endNumberGuard)
        return;
    prepareNumbers();
}

void FormOrderNoteCounterfoil::prepareNumbers()
{
    const int start = xifStartNumber->value();
    // The end belongs to the range: start 101 and quantity 50 give 150. editSetupConf inverts this
    // sum, so the two must change together.
    const int end = start + sbxQuantity->value() - 1;
    xifEndNumber->setValue(end);
    processRequest(numbersForm, QStringLiteral("AddOrderNotes"), QVariantList{start, end});
}

void FormOrderNoteCounterfoil::preShowSearchPanel(DKForeignTextField* foreignText)
{
    if (foreignText != xftSeller)
        return;
    if (NKComponentBase* persons = component(QStringLiteral("FormPerson")))
        persons->processRequestExec(QStringLiteral("SetSellerFilter"), QVariant());
}

bool FormOrderNoteCounterfoil::validateFormRecord(QWidget** focusWidget)
{
    bool valid = true;
    if (xfcDefaultWarehouse->currentText().isEmpty()) {
        emit addLogEntry(tr("Es necesario crear por lo menos un almacén"), WarningMessage);
        if (focusWidget)
            *focusWidget = xfcDefaultWarehouse;
        valid = false;
    }
    // Checked even when the warehouse has already failed, so both warnings can appear in one
    // attempt; the focus stays on the first empty field.
    if (xfcDefaultSalesPlace->currentText().isEmpty()) {
        emit addLogEntry(tr("Es necesario crear por lo menos un local de ventas"), WarningMessage);
        if (focusWidget && valid)
            *focusWidget = xfcDefaultSalesPlace;
        valid = false;
    }
    return valid;
}

QVariant FormOrderNoteCounterfoil::processRequestExec(const QString& request, const QVariant&)
{
    if (request == QLatin1String("IsUsed"))
        return xbfIsUsed->isChecked();
    if (request == QLatin1String("FLDIsUsed"))
        return QStringLiteral("fldIsUsed");
    if (request == QLatin1String("FLDKey"))
        return QStringLiteral("pkyOrderNoteCounterfoil");
    return QVariant();
}
