/*
 * Takes a transfer through two stages, a check and the save. validateFormRecord compares the books
 * on the client, then asks the server for the number's status and waits; the answer arrives in
 * processCustomAnswerExec, which passes its verdict back through _transferAllowed. On saving,
 * acceptFormPostCommit asks the two counterfoil forms for their column names, has them build the
 * update fragments and appends these to transactionXml. The chosen status steers both stages
 * through isMove.
 */
#include "FormOrderNoteTransfer.h"

#include "NKSaveValue.h"
#include "NKSqlLiteral.h"
#include "NKVersion.h"

#include <QDate>

namespace {

// Sent with the status query and compared again when an answer comes in, so both places must share
// this one name.
const QString numberQuery = QStringLiteral("SELGetCounterfoilData");
const QString numbersForm = QStringLiteral("FormOrderNoteCounterfoilDetail");
const QString booksForm = QStringLiteral("FormOrderNoteCounterfoil");

// The status that moves a number to the target book; the new line there
// starts with it, too.
const QString moveStatus = QStringLiteral("3");
const QString movedStatus = QStringLiteral("6");
const QString retiredStatus = QStringLiteral("4");

// Accepts "3", the status a moved number starts with in its new book, so it can be moved on from
// there. The "6" and "4" that a transfer leaves in the source book are refused.
bool mayBeTransferred(const QString& status)
{
    return status == QLatin1String("3") || status == QLatin1String("5") || status == QLatin1String("7");
}

// The date comes from this computer's clock, not from the server.
QString todayLiteral()
{
    return NKSqlLiteral::quoted(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// The form that owns a column tells its name, so no column name of the two counterfoil forms is
// written into the updates here. A form that does not answer gives an empty name, which the
// callers must test before they build SQL.
QString columnName(NKComponentBase& form, const char* request)
{
    return form.processRequestExec(QLatin1String(request), QVariant()).toString();
}

} // namespace

FormOrderNoteTransfer::FormOrderNoteTransfer() = default;

int FormOrderNoteTransfer::componentType()
{
    return Process;
}

QIcon FormOrderNoteTransfer::icon()
{
    return QIcon();
}

QString FormOrderNoteTransfer::title()
{
    return tr("Transferencia de Pedidos");
}

QString FormOrderNoteTransfer::componentName()
{
    return QStringLiteral("FormOrderNoteTransfer");
}

QString FormOrderNoteTransfer::dbTable()
{
    return QStringLiteral("slsOrderNoteTransfer");
}

void FormOrderNoteTransfer::uiSetup()
{
    setupUi(this);
}

QVariant FormOrderNoteTransfer::processRequestExec(const QString& request, const QVariant& argument)
{
    Q_UNUSED(request)
    Q_UNUSED(argument)
    return QVariant();
}

bool FormOrderNoteTransfer::editCondition()
{
    return false;
}

void FormOrderNoteTransfer::createUIPost()
{
    // The signal has overloads in Qt 5, so the int version is picked by name.
    connect(xfcOrderNoteStatus, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FormOrderNoteTransfer::targetCounterfoilChangeStatus);
}

void FormOrderNoteTransfer::targetCounterfoilChangeStatus()
{
    const bool move = isMove();
    xftTargetCounterfoil->setNull(!move);
    xftTargetCounterfoil->setEnabled(move);
    // With any status but a move the target stays empty, so it cannot equal a filled source in
    // validateFormRecord.
    xftTargetCounterfoil->setCurrentValue(QString());
}

bool FormOrderNoteTransfer::isMove() const
{
    return xfcOrderNoteStatus->currentValue() == moveStatus;
}

// Built from a numeric value, because the updates write this text into SQL without quotes.
QString FormOrderNoteTransfer::numberText() const
{
    return QString::number(xifNumber->value());
}

// ---- Check before saving ------------------------------------------------------------------

bool FormOrderNoteTransfer::validateFormRecord(QWidget** focusWidget)
{
    // The verdict of an earlier check must not survive into this one: the answer handler leaves
    // the flag untouched when the query fails or finds no row, and relies on it being false
    // already.
    Q_UNUSED(focusWidget)
    _transferAllowed = false;
    bool accepted = true;
    // Equal books do not end the check at once, so the user also hears about problems with the
    // number itself.
    if (xftTargetCounterfoil->currentValue() == xftSourceCounterfoil->currentValue()) {
        emit addLogEntry(tr("No puede traspasar notas al mismo talonario."), WarningMessage);
        accepted = false;
    }
    // Must come before the query and the save, both of which put the book keys into SQL.
    if (!booksAreWholeNumbers())
        return false;
    checkNumberInSourceBook();
    return accepted && _transferAllowed;
}

bool FormOrderNoteTransfer::booksAreWholeNumbers()
{
    const bool sourceValid = NKSaveValue::isWholeNumber(xftSourceCounterfoil->currentValue());
    // Without a move the target is empty and goes unused, so it is not tested.
    const bool targetValid = !isMove() || NKSaveValue::isWholeNumber(xftTargetCounterfoil->currentValue());
    if (sourceValid && targetValid)
        return true;
    emit addLogEntry(tr("El código del talonario debe ser un número entero."), WarningMessage);
    return false;
}

void FormOrderNoteTransfer::checkNumberInSourceBook()
{
    // Number and book together pick the line, since the same number may stand in several books.
    const QString where = QStringLiteral("T0.fldNumber = %1 AND T0.codOrderNoteCounterfoil = %2")
                              .arg(NKSqlLiteral::quoted(numberText()),
                                   NKSqlLiteral::quoted(xftSourceCounterfoil->currentValue()));
    selectRecordsXML(numberQuery, QStringLiteral("T0.codStatus"), QStringLiteral("slsOrderNoteCounterfoilDetail T0"),
                     where, QString(), QString(), true);
    // A wait ended without the answer (dropped connection, closed window)
    // leaves the transfer refused.
    if (!waitForCustomRequest(customRequestNumber()))
        _transferAllowed = false;
}

void FormOrderNoteTransfer::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                                    int status)
{
    if (requestName != numberQuery)
        return;
    // A failed query and an empty result both return early and so leave the transfer refused.
    if (status == 0) {
        emit addLogEntry(tr("Se produjo un error al validar el número de pedido en el talonario"), FaultMessage);
        return;
    }
    if (rows.isEmpty()) {
        emit addLogEntry(tr("El número de pedido no existe en el talonario seleccionado"), WarningMessage);
        return;
    }
    // The status is the one column asked for, so it is the text before the first bar of the row.
    _transferAllowed = mayBeTransferred(rows.first().section(QLatin1Char('|'), 0, 0));
    if (!_transferAllowed)
        emit addLogEntry(tr("El pedido a transferir no está anulado o ya ha sido usado"), WarningMessage);
}

// ---- Save ---------------------------------------------------------------------------------

void FormOrderNoteTransfer::acceptFormPostCommit()
{
    if (_currentAction == Deleting)
        return;
    // Without both forms the number's lines would not follow the transfer:
    // nothing is sent.
    NKComponentBase* numbers = requiredComponent(numbersForm);
    NKComponentBase* books = requiredComponent(booksForm);
    if (!numbers || !books) {
        _validationStatus = false;
        return;
    }
    numbers->activateInit();
    books->activateInit();
    const QString lineUpdate = numberLineUpdate(*numbers);
    const QString booksUpdate = booksUsedUpdate(*books);
    // Both updates are built before either is appended, so a missing column name leaves
    // transactionXml as it was.
    if (lineUpdate.isEmpty() || booksUpdate.isEmpty()) {
        _validationStatus = false;
        return;
    }
    transactionXml() += lineUpdate;
    transactionXml() += booksUpdate;
    // Moving number 125 from book 4 to book 9 gives three fragments: the line in book 4 gets
    // status "6", both books are marked used, and book 9 gets a new line for 125 with status "3".
    // Retiring it gives two: status "4" in book 4 and that book marked used.
    if (isMove())
        transactionXml() += movedNumberLine(*numbers);
}

QString FormOrderNoteTransfer::numberLineUpdate(NKComponentBase& numbers) const
{
    const QString numberColumn = columnName(numbers, "FLDOrderNoteNumber");
    const QString statusColumn = columnName(numbers, "FLDOrderNoteStatus");
    const QString useDateColumn = columnName(numbers, "FLDOrderNoteUseDate");
    const QString bookColumn = columnName(numbers, "FLDOrderNoteCounterfoil");
    if (numberColumn.isEmpty() || statusColumn.isEmpty() || useDateColumn.isEmpty() || bookColumn.isEmpty())
        return QString();
    // Only the line the check found: earlier moves keep their lines' status
    // "6", and the same number in another book stays as it is.
    const QString where = QStringLiteral("%1 = %2 AND %3 <> %4 AND %5 = %6")
                              .arg(numberColumn, numberText(), statusColumn, movedStatus, bookColumn,
                                   NKSqlLiteral::quoted(xftSourceCounterfoil->currentValue()));
    const QString newStatus = isMove() ? movedStatus : retiredStatus;
    return numbers.editRecord({{QStringLiteral("0"), newStatus, todayLiteral()}},
                              {statusColumn, statusColumn, useDateColumn}, where, false);
}

QString FormOrderNoteTransfer::booksUsedUpdate(NKComponentBase& books) const
{
    const QString keyColumn = columnName(books, "FLDKey");
    const QString usedColumn = columnName(books, "FLDIsUsed");
    if (keyColumn.isEmpty() || usedColumn.isEmpty())
        return QString();
    // Each row names its book by its key, the first field.
    QList<QStringList> rows{{NKSqlLiteral::quoted(xftSourceCounterfoil->currentValue()), QStringLiteral("1")}};
    if (isMove())
        rows << QStringList{NKSqlLiteral::quoted(xftTargetCounterfoil->currentValue()), QStringLiteral("1")};
    // No condition is passed; the rows find their books by key, unlike the number's update, which
    // relies on its where text.
    return books.editRecord(rows, {keyColumn, usedColumn}, QString(), false);
}

QString FormOrderNoteTransfer::movedNumberLine(NKComponentBase& numbers) const
{
    // The values go by position, without column names, so their order must match the columns of
    // the numbers form. The key is NULL because the line is new.
    const QStringList line{QStringLiteral("NULL"), NKSqlLiteral::quoted(xftTargetCounterfoil->currentValue()),
                           numberText(), moveStatus, todayLiteral()};
    return numbers.addRecord({line}, {NKVersion::defaultModifiers()}, {}, false);
}
