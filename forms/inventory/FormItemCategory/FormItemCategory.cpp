/*
 * Maintains the item categories of levels 1 to 4 and tells other forms which combinations of them
 * the classification table allows. The level chosen in the window decides whether the account
 * fields are set to null. Answers about accounts and levels are read from the loaded records,
 * while those about levels 2 to 4 send a query and wait for it. processCustomAnswerExec leaves the
 * result in _classificationExists or _levelFilterKeys, so the sending method resets that member
 * first and reads it only after the wait.
 */
#include "FormItemCategory.h"

#include "NKAccountRange.h"
#include "NKBrowseRecords.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRowHiding.h"
#include "NKSqlLiteral.h"
#include "QKSortFilterProxyModel.h"

#include <QStandardItemModel>

namespace {

const QString itemForm = QStringLiteral("FormItem");
const QString classificationForm = QStringLiteral("FormItemClassification");
const QString classificationTable = QStringLiteral("invItemClassification");
const QString classificationQuery = QStringLiteral("SELClassification");
const QString classificationValidQuery = QStringLiteral("SELClassificationValid");
const QString familyLevel = QStringLiteral("1");

// The classifications' columns from the family down.
const QStringList levelColumns = {QStringLiteral("codFamily"), QStringLiteral("codSubFamily"),
                                  QStringLiteral("codGroup"), QStringLiteral("codSubGroup")};
// The item's answers of its categories from the family down.
const QStringList currentLevelRequests = {QStringLiteral("CurrentFamily"), QStringLiteral("CurrentSubFamily"),
                                          QStringLiteral("CurrentGroup"), QStringLiteral("CurrentSubGroup")};

} // namespace

int FormItemCategory::componentType()
{
    return Parameter;
}

QIcon FormItemCategory::icon()
{
    return QIcon();
}

QString FormItemCategory::title()
{
    return tr("Categoría de Item");
}

QString FormItemCategory::componentName()
{
    return QStringLiteral("FormItemCategory");
}

QString FormItemCategory::dbTable()
{
    return QStringLiteral("invItemCategory");
}

void FormItemCategory::uiSetup()
{
    setupUi(this);
}

bool FormItemCategory::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormItemCategory::activateInit()
{
    // Categories by level, then by name.
    _orderBy = QStringLiteral("fldLevel, fldName");
    NKComponentBase::activateInit();
}

QList<DKForeignTextField*> FormItemCategory::accountFields() const
{
    return {xftAccount, xftCostAccount, xftStorageAccount};
}

void FormItemCategory::createUIPost()
{
    connect(xifLevel, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &FormItemCategory::enableFields);
    // All three account fields get their limits from the same range object, so a field added to
    // accountFields is covered here and in enableFields.
    const NKAccountRange range(*this);
    for (DKForeignTextField* field : accountFields())
        range.applyTo(field);
}

void FormItemCategory::addSetupConf()
{
    xifLevel->setEnabled(true);
    // The spin box signals only a change of value, so a new record that starts on the level
    // already shown needs this direct call.
    enableFields(xifLevel->value());
}

void FormItemCategory::editSetupConf()
{
    // The level of a saved category stays as it is.
    xifLevel->setEnabled(false);
}

void FormItemCategory::enableFields(int level)
{
    for (DKForeignTextField* field : accountFields()) {
        // Only families carry accounts: level 1 passes false to setNull, level 3 passes true. The
        // fields are enabled first so that setNull has the last word on each.
        field->setEnabled(true);
        field->setNull(level != 1);
    }
}

void FormItemCategory::setComponentDataRequested()
{
    // An open classification tree is built again from the changed categories
    // when it is opened next.
    NKMainWindowBase* host = mainWindow();
    // Only adding or deleting closes the tree; an edited category leaves it open.
    if ((_currentAction == Adding || _currentAction == Deleting) && host
        && host->hasComponentWindow(classificationForm))
        host->closeComponent(classificationForm);
    NKComponentBase::setComponentDataRequested();
}

QVariant FormItemCategory::processRequestExec(const QString& request, const QVariant& argument)
{
    if (request == QLatin1String("Account"))
        return accounts(argument.toString());
    if (request == QLatin1String("Levels"))
        return levels();
    if (request == QLatin1String("IsLevel1"))
        return isFamily(argument.toString());
    // The three requests from here on ignore their argument: they judge the categories currently
    // shown in the item form.
    if (request == QLatin1String("IsLevel2"))
        return classificationExists(2);
    if (request == QLatin1String("IsLevel3"))
        return classificationExists(3);
    if (request == QLatin1String("IsLevel4"))
        return classificationExists(4);
    if (request == QLatin1String("SetFilterLevel")) {
        setFilterLevel(argument.toList());
        return QVariant();
    }
    return QVariant();
}

QVariantList FormItemCategory::accounts(const QString& key) const
{
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key, NKItemRoles::ValueRole);
    // An unknown key still gives four entries, so callers can read value and text of both accounts
    // by position without checking the size.
    if (row < 0)
        return QVariantList{QVariant(), QVariant(), QVariant(), QVariant()};
    return QVariantList{records.value(row, AccountColumn), records.text(row, AccountColumn),
                        records.value(row, CostAccountColumn), records.text(row, CostAccountColumn)};
}

QVariantMap FormItemCategory::levels() const
{
    const NKBrowseRecords records(_setModel);
    QVariantMap levels;
    // Maps each key to its level, so a category with key 12 on level 2 becomes "12" with "2".
    for (int row = 0; row < _setModel->rowCount(); ++row)
        levels.insert(records.value(row, KeyColumn), records.value(row, LevelColumn));
    return levels;
}

bool FormItemCategory::isFamily(const QString& key) const
{
    const NKBrowseRecords records(_setModel);
    // Compares with the text the key cell shows, whereas accounts looks for the stored value. A
    // caller has to pass the form that fits its request.
    const int row = records.rowOfKey(key, Qt::DisplayRole);
    return row >= 0 && records.value(row, LevelColumn) == familyLevel;
}

QString FormItemCategory::classificationWhere(const QStringList& values)
{
    QStringList conditions;
    // Values pair with columns from the family down, and the shorter list ends the loop. Two
    // values, 3 and 8, limit codFamily to 3 and codSubFamily to 8; no values leave just the two
    // state conditions.
    for (int level = 0; level < values.size() && level < levelColumns.size(); ++level)
        conditions << QStringLiteral("%1 = %2").arg(levelColumns.at(level), NKSqlLiteral::quoted(values.at(level)));
    conditions << QStringLiteral("sysEnabled = 1") << QStringLiteral("sysAuthorized = 1");
    return conditions.join(QStringLiteral(" AND "));
}

bool FormItemCategory::classificationExists(int level)
{
    // The item being edited tells its categories; without it nothing is allowed.
    NKComponentBase* item = component(itemForm);
    if (!item)
        return false;
    QStringList values;
    // Level 3 collects family, subfamily and group and then selects codGroup, so the query finds a
    // row only if that whole path is classified.
    for (int upper = 0; upper < level; ++upper)
        values << item->processRequestExec(currentLevelRequests.at(upper), QVariant()).toString();
    // Reset before sending, so an answer from an earlier query can't pass for this one.
    _classificationExists = false;
    selectRecordsXML(classificationValidQuery, levelColumns.at(level - 1), classificationTable,
                     classificationWhere(values), QString(), QString(), true);
    // The wait is what gives processCustomAnswerExec time to store the result; if it fails, the
    // combination counts as not allowed.
    if (!waitForCustomRequest(customRequestNumber()))
        return false;
    return _classificationExists;
}

void FormItemCategory::setFilterLevel(const QVariantList& argument)
{
    // The first entry is the wanted level, the rest are the keys above it. Families come from the
    // loaded records alone, without a query.
    const QString level = argument.value(0).toString();
    const NKBrowseRecords records(_setModel);
    if (level == familyLevel) {
        NKRowHiding::mark(_searchModel, _setModel, [&records](int row) {
            return records.value(row, LevelColumn) == familyLevel;
        });
    } else if (level == QLatin1String("2") || level == QLatin1String("3") || level == QLatin1String("4")) {
        // With "3", "3", "8" the depth is 3: entries 1 and 2 become the family and subfamily
        // conditions, and the allowed groups are selected from codGroup.
        const int depth = level.toInt();
        // Upper levels the caller left out name no category.
        QStringList upper;
        for (int index = 1; index < depth; ++index)
            upper << argument.value(index).toString();
        _levelFilterKeys.clear();
        selectRecordsXML(classificationQuery, levelColumns.at(depth - 1), classificationTable,
                         classificationWhere(upper), QString(), QString(), true);
        // Without an answer no key is left, so the list shows no category rather than ones that
        // may not fit.
        if (!waitForCustomRequest(customRequestNumber()))
            _levelFilterKeys.clear();
        NKRowHiding::mark(_searchModel, _setModel, [this, &records](int row) {
            return _levelFilterKeys.contains(records.value(row, KeyColumn));
        });
    }
    // Also reached with an unknown level, which leaves the row marks as they were.
    _searchModel->invFilter();
    _searchModel->setInteractiveMode(true);
}

void FormItemCategory::processCustomAnswerExec(const QString& requestName, const QStringList& rows,
                                               int status)
{
    // Status 0 means the query failed: the result stays empty and the log tells why the list has
    // no rows. Each row is the text of the one selected column, which is why it can be compared
    // with a category key directly.
    if (requestName == classificationQuery) {
        _levelFilterKeys.clear();
        if (status != 0)
            _levelFilterKeys = rows;
        else
            emit addLogEntry(tr("Error en el query ItemCategory::SELClassification"), FaultMessage);
    } else if (requestName == classificationValidQuery) {
        _classificationExists = false;
        if (status != 0)
            _classificationExists = !rows.isEmpty();
        else
            emit addLogEntry(tr("Error en el query ItemCategory::SELClassificationValid"), FaultMessage);
    }
}
