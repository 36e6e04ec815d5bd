/*
 * Keeps the levels in a two-column table in memory and folds them into the dotted format text that
 * the record stores. Cell edits, addLevel and removeLevel all end in calculateDigits, which totals
 * the digits, switches Accept and submits the format through the widget mapper; showLevels goes
 * the other way, from a format to rows, and writes nothing. The flag _editable links the two
 * halves: checkUnlocked sets it and calculateDigits reads it, so checkUnlocked has to run before
 * levels are added. Requests from other forms are answered from the browse set, so they don't see
 * levels still being edited.
 */
#include "FormAccountStructure.h"

#include "LKInteger.h"
#include "NKAccountCode.h"
#include "NKBrowseRecords.h"
#include "NKItemRoles.h"
#include "QKSortFilterProxyModel.h"

#include <QDataWidgetMapper>
#include <QPixmap>
#include <QStandardItemModel>

namespace {

const QString accountForm = QStringLiteral("FormAccount");
const QString warningIcon = QStringLiteral(":/Resources/Images/imgWarning.png");
constexpr int LevelColumn = 0;
constexpr int DigitsColumn = 1;
// A column of the record models, while the two constants above index the level table. That it
// equals DigitsColumn links nothing: either can change alone.
constexpr int FormatColumn = 1;
// The function panel's buttons that a structure has no use for.
constexpr int AddButton = 2;
constexpr int CopyButton = 4;
constexpr int DeleteButton = 8;
constexpr int HideButton = 10;
constexpr int DisableButton = 11;
constexpr int SetEditableButton = 12;
// Goes to setWidgetEnabled, unlike the numbers above, which go to setButtonEnabled.
constexpr int AcceptWidget = 7;

} // namespace

FormAccountStructure::FormAccountStructure() = default;

int FormAccountStructure::componentType()
{
    return Parameter;
}

QIcon FormAccountStructure::icon()
{
    return QIcon();
}

QString FormAccountStructure::title()
{
    return tr("Estructura de Cuentas");
}

QString FormAccountStructure::componentName()
{
    return QStringLiteral("FormAccountStructure");
}

QString FormAccountStructure::dbTable()
{
    return QStringLiteral("actAccountStructure");
}

bool FormAccountStructure::isSearchable() const
{
    return false;
}

// Adds no check of its own: the limit on the digits acts earlier, when calculateDigits turns
// Accept off.
bool FormAccountStructure::validateFormRecord(QWidget**)
{
    return true;
}

void FormAccountStructure::uiSetup()
{
    setupUi(this);
    // The key is not for the user to type: addSetupConf fills it in.
    xpkAccountStructure->hide();
    _levels = new QStandardItemModel(0, 2, this);
    _levels->setHorizontalHeaderLabels({tr("Nivel"), tr("Dígitos")});
    tvwDigits->setModel(_levels);
    auto* digitsEditor = new LKInteger(tvwDigits);
    digitsEditor->setParameters(QStringLiteral("SMALLINT"), QStringLiteral("UNSIGNED"), QString());
    // This bounds a single level only. Two levels can each be in range and still exceed the limit
    // together, which is why calculateDigits checks the sum.
    digitsEditor->setRange(1, NKAccountCode::MaxDigits);
    tvwDigits->setItemDelegateForColumn(DigitsColumn, digitsEditor);
    _editable = false;
    // Changing a cell emits dataChanged, but appending or removing rows does not, so addLevel and
    // removeLevel call calculateDigits themselves.
    connect(_levels, &QStandardItemModel::dataChanged, this, &FormAccountStructure::calculateDigits);
    connect(tbtAdd, &QToolButton::clicked, this, &FormAccountStructure::addLevel);
    connect(tbtDelete, &QToolButton::clicked, this, &FormAccountStructure::removeLevel);
}

QVariant FormAccountStructure::processRequestExec(const QString& request, const QVariant&)
{
    if (request == QLatin1String("LevelDigits"))
        return NKAccountCode::levelDigitsOfFormat(storedFormat());
    if (request == QLatin1String("TotalDigits"))
        return NKAccountCode::totalDigits(NKAccountCode::levelsOfFormat(storedFormat()));
    return QVariant();
}

QString FormAccountStructure::storedFormat() const
{
    return NKBrowseRecords(componentSetModel()).text(0, FormatColumn);
}

// ---- Editing ----------------------------------------------------------------

bool FormAccountStructure::checkUnlocked()
{
    NKComponentBase* accounts = component(accountForm);
    // A count not known yet (-1) is not 0: the structure stays locked.
    if (accounts && accounts->totalRecords() != 0) {
        showWarning(tr("Ya se crearon cuentas contables.\nYa no es posible editar la estructura."));
        _editable = false;
        return false;
    }
    clearWarning();
    _editable = true;
    return true;
}

bool FormAccountStructure::editCondition()
{
    return checkUnlocked();
}

void FormAccountStructure::editSetupConf()
{
    // Called for its effects, the lock message and _editable, which is passed on below.
    checkUnlocked();
    for (int button : {AddButton, CopyButton, DeleteButton, HideButton, DisableButton,
                       SetEditableButton})
        setButtonEnabled(button, false);
    // The format comes from the record being edited, not from the browse set that storedFormat
    // reads. A missing item counts as an empty format and shows no levels.
    const QStandardItem* format = componentObjectModel()->item(0, FormatColumn);
    showLevels(format ? format->text() : QString());
    // Must follow showLevels, which enables the delete button whenever there are two or more
    // levels; in the other order a locked structure could still lose levels.
    setLevelsEditable(_editable);
}

void FormAccountStructure::setLevelsEditable(bool editable)
{
    tvwDigits->setEditTriggers(editable ? QAbstractItemView::AllEditTriggers
                                        : QAbstractItemView::NoEditTriggers);
    tbtAdd->setEnabled(editable);
    if (!editable)
        tbtDelete->setEnabled(false);
}

// A new structure is only made while none is stored: with one stored, the
// form opens it for editing instead, as soon as the new record is set up.
void FormAccountStructure::addSetupConf()
{
    const QString stored = storedFormat();
    const bool unlocked = checkUnlocked();
    if (!stored.isEmpty()) {
        // The stored structure is shown, not added to: Accept stays off.
        _editable = false;
        showLevels(stored);
        setLevelsEditable(false);
        setWidgetEnabled(AcceptWidget, false);
        // Queued, so that the edit set-up starts from the event loop after this add set-up has
        // returned, not in the middle of it.
        if (unlocked)
            QMetaObject::invokeMethod(this, &FormAccountStructure::editStoredStructure, Qt::QueuedConnection);
        return;
    }
    // The key is fixed, in keeping with there being a single structure record.
    xpkAccountStructure->setText(QStringLiteral("1"));
    submitFields();
    // Empties the table of levels left from an earlier set-up, so that addLevel below starts again
    // at number 1 and the new format is "1".
    showLevels(QString());
    setLevelsEditable(unlocked);
    addLevel();
}

void FormAccountStructure::editStoredStructure()
{
    // The queued call arrives later, when the add may already have ended; then nothing is opened.
    if (componentCurrentAction() != Adding || !componentSearchModel())
        return;
    const QModelIndex first = componentSearchModel()->index(0, 0);
    if (first.isValid())
        editSetupFromIndex(first);
}

void FormAccountStructure::acceptForm()
{
    // The mapper has to hand over the field contents before the base class accepts the record.
    submitFields();
    NKComponentBase::acceptForm();
}

// ---- Levels -------------------------------------------------------------------

void FormAccountStructure::appendLevel(const QString& digits)
{
    // The number is taken from the row count. It stays a gapless 1, 2, 3 without renumbering
    // because rows are only appended at the end and removeLevel takes the last one.
    const QString number = QString::number(_levels->rowCount() + 1);
    auto* level = new QStandardItem(number);
    level->setData(number, NKItemRoles::ValueRole);
    level->setTextAlignment(Qt::AlignCenter);
    level->setEditable(false);
    level->setForeground(QColor(95, 55, 50));
    auto* levelDigits = new QStandardItem(digits);
    levelDigits->setData(digits, NKItemRoles::ValueRole);
    levelDigits->setForeground(QColor(50, 55, 95));
    _levels->appendRow({level, levelDigits});
}

void FormAccountStructure::addLevel()
{
    // Starts at the smallest number of digits the editor allows.
    appendLevel(QStringLiteral("1"));
    calculateDigits();
    tvwDigits->setFocus(Qt::OtherFocusReason);
    tvwDigits->setCurrentIndex(_levels->index(_levels->rowCount() - 1, DigitsColumn));
    // One level always stays.
    tbtDelete->setEnabled(_levels->rowCount() > 1);
}

void FormAccountStructure::removeLevel()
{
    if (_levels->rowCount() > 1)
        _levels->removeRow(_levels->rowCount() - 1);
    // One level always stays.
    tbtDelete->setEnabled(_levels->rowCount() > 1);
    calculateDigits();
}

void FormAccountStructure::calculateDigits()
{
    QStringList parts;
    for (int row = 0; row < _levels->rowCount(); ++row)
        parts << _levels->item(row, DigitsColumn)->text();
    const int total = NKAccountCode::totalDigits(NKAccountCode::levelsOfFormat(parts.join(QLatin1Char('.'))));
    lblLevels->setText(QString::number(_levels->rowCount()));
    if (total > NKAccountCode::MaxDigits) {
        showWarning(tr("Solo se permiten hasta 16 dígitos"));
        setWidgetEnabled(AcceptWidget, false);
    } else {
        clearWarning();
        setWidgetEnabled(AcceptWidget, _editable);
    }
    lblDigits->setText(QString::number(total));
    // The format reaches the record even when the total is over the limit; the check above acts on
    // Accept alone.
    xrfFormat->setText(parts.join(QLatin1Char('.')));
    submitFields();
}

// The key and the format are written by the form, not typed: the record
// takes them only through the widget mapper.
void FormAccountStructure::submitFields()
{
    if (_widgetMapper)
        _widgetMapper->submit();
}

void FormAccountStructure::showLevels(const QString& format)
{
    _levels->removeRows(0, _levels->rowCount());
    // An empty format needs its own case: split would return one empty part, which would appear as
    // a level without digits.
    const QStringList parts = format.isEmpty() ? QStringList() : format.split(QLatin1Char('.'));
    for (const QString& digits : parts)
        appendLevel(digits);
    lblLevels->setText(QString::number(parts.size()));
    lblDigits->setText(QString::number(NKAccountCode::totalDigits(NKAccountCode::levelsOfFormat(format))));
    tbtDelete->setEnabled(parts.size() > 1);
}

// The lock message and the digit limit share these two labels, so the latest call replaces or
// clears whatever the other one showed.
void FormAccountStructure::showWarning(const QString& message)
{
    lblWarning->setPixmap(QPixmap(warningIcon));
    lblMessage->setText(message);
}

void FormAccountStructure::clearWarning()
{
    lblWarning->setPixmap(QPixmap());
    lblMessage->clear();
}
