/*
 * Keeps the asset categories and answers other forms' questions from the records loaded in
 * _setModel. The level spin box drives enableFields, which opens the account fields at level 1 and
 * empties them at the others. A category typed at levels 2 to 4 is checked in steps: its own
 * level, the upper levels the owner form holds now, then the keys the classification allows under
 * them. The search filter uses the same classification answer, but there the caller supplies the
 * upper levels.
 */
#include "FormFixedAssetCategory.h"

#include "NKAccountRange.h"
#include "NKBrowseRecords.h"
#include "NKItemRoles.h"
#include "NKMainWindowBase.h"
#include "NKRowHiding.h"

#include <QStandardItemModel>

namespace {

const QString assetForm = QStringLiteral("FormFixedAsset");
const QString movementForm = QStringLiteral("FormFixedAssetMovement");
const QString classificationForm = QStringLiteral("FormFixedAssetClassification");
const QString familyLevel = QStringLiteral("1");

// The owner's answers of its categories from the family down.
const QStringList currentLevelRequests = {QStringLiteral("CurrentFamily"), QStringLiteral("CurrentSubFamily"),
                                          QStringLiteral("CurrentGroup")};

} // namespace

int FormFixedAssetCategory::componentType()
{
    return Parameter;
}

QIcon FormFixedAssetCategory::icon()
{
    return QIcon();
}

QString FormFixedAssetCategory::title()
{
    return tr("Categoría de Activo Fijo");
}

QString FormFixedAssetCategory::componentName()
{
    return QStringLiteral("FormFixedAssetCategory");
}

QString FormFixedAssetCategory::dbTable()
{
    return QStringLiteral("fasFixedAssetCategory");
}

void FormFixedAssetCategory::uiSetup()
{
    setupUi(this);
}

bool FormFixedAssetCategory::validateFormRecord(QWidget** focusWidget)
{
    Q_UNUSED(focusWidget)
    return true;
}

void FormFixedAssetCategory::activateInit()
{
    _orderBy = QStringLiteral("fldLevel, fldName");
    NKComponentBase::activateInit();
}

QList<DKForeignTextField*> FormFixedAssetCategory::accountFields() const
{
    return {xftAccount, xftAccumulatedDepreciationAccount, xftDepreciationAccount, xftRevaluationAccount};
}

void FormFixedAssetCategory::createUIPost()
{
    connect(xifLevel, QOverload<int>::of(&QSpinBox::valueChanged), this, &FormFixedAssetCategory::enableFields);
    NKAccountRange(*this).applyTo(accountFields());
}

void FormFixedAssetCategory::addSetupConf()
{
    xifLevel->setEnabled(true);
    // valueChanged fires only when the number changes, so a new record that starts at the level
    // already shown needs this direct call to set up the account fields.
    enableFields(xifLevel->value());
}

void FormFixedAssetCategory::editSetupConf()
{
    // The level of a saved category stays as it is.
    xifLevel->setEnabled(false);
}

// At level 1 the fields open and keep their contents. At level 3, say, they are disabled, emptied
// and set to null, so accounts typed before the level was changed do not stay.
void FormFixedAssetCategory::enableFields(int level)
{
    const bool family = level == 1;
    for (DKForeignTextField* field : accountFields()) {
        field->setEnabled(family);
        if (!family)
            field->setCurrentValue(QString());
        field->setNull(!family);
    }
}

void FormFixedAssetCategory::setComponentDataRequested()
{
    // A category added or deleted changes the tree of an open classification.
    NKMainWindowBase* host = mainWindow();
    if ((_currentAction == Adding || _currentAction == Deleting) && host
        && host->hasComponentWindow(classificationForm))
        processRequest(classificationForm, QStringLiteral("Reload"), QVariant());
    NKComponentBase::setComponentDataRequested();
}

QVariant FormFixedAssetCategory::processRequestExec(const QString& request, const QVariant& argument)
{
    const QString key = argument.toString();
    if (request == QLatin1String("Account"))
        return accounts(key);
    if (request == QLatin1String("Levels"))
        return levels();
    if (request == QLatin1String("IsLevel1") || request == QLatin1String("IsLevel1a"))
        return hasLevel(key, familyLevel);
    // The plain name checks against the asset form, the suffix a against the movement form:
    // IsLevel3 reads the upper levels from FormFixedAsset, IsLevel3a from FormFixedAssetMovement.
    for (int level = 2; level <= 4; ++level) {
        const QString name = QStringLiteral("IsLevel%1").arg(level);
        if (request == name)
            return allowedUnderOwner(key, level, assetForm);
        if (request == name + QLatin1Char('a'))
            return allowedUnderOwner(key, level, movementForm);
    }
    if (request == QLatin1String("SetFilterLevel"))
        setFilterLevel(argument.toList());
    return QVariant();
}

// The answer has eight entries, value then text for each of columns 3 to 6, so column 5 lands at
// positions 4 and 5. An unknown key gives eight empty strings, which keeps the positions valid.
QVariantList FormFixedAssetCategory::accounts(const QString& key) const
{
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key, NKItemRoles::ValueRole);
    QVariantList answer;
    for (int column = AccountColumn; column <= RevaluationAccountColumn; ++column) {
        answer << (row < 0 ? QString() : records.value(row, column));
        answer << (row < 0 ? QString() : records.text(row, column));
    }
    return answer;
}

QVariantMap FormFixedAssetCategory::levels() const
{
    const NKBrowseRecords records(_setModel);
    // QVariantMap sorts its keys as text, and the classification relies on that order when it
    // lists the keys of each level.
    QVariantMap levels;
    for (int row = 0; row < _setModel->rowCount(); ++row)
        levels.insert(records.value(row, KeyColumn), records.value(row, LevelColumn));
    return levels;
}

bool FormFixedAssetCategory::hasLevel(const QString& key, const QString& level) const
{
    const NKBrowseRecords records(_setModel);
    const int row = records.rowOfKey(key, NKItemRoles::ValueRole);
    return row >= 0 && records.value(row, LevelColumn) == level;
}

bool FormFixedAssetCategory::allowedUnderOwner(const QString& key, int level, const QString& owner)
{
    if (!hasLevel(key, QString::number(level)))
        return false;
    // The form whose field was typed in tells its upper levels; without it
    // nothing is allowed.
    NKComponentBase* ownerForm = component(owner);
    if (!ownerForm)
        return false;
    // The layout is the one the classification reads: the level, then the upper keys from the
    // family down. For level 3 the loop runs twice and gives 3, family, sub-family.
    QVariantList argument{QString::number(level)};
    for (int upper = 0; upper < level - 1; ++upper)
        argument << ownerForm->processRequestExec(currentLevelRequests.at(upper), QVariant()).toString();
    return classificationKeys(argument).contains(key);
}

QStringList FormFixedAssetCategory::classificationKeys(const QVariantList& argument)
{
    // Without the classification form the list is empty, so no category of levels 2 to 4 passes
    // the check or the filter.
    if (!component(classificationForm))
        return {};
    return processRequest(classificationForm, QStringLiteral("ClassificationData"), argument).toStringList();
}

void FormFixedAssetCategory::setFilterLevel(const QVariantList& argument)
{
    const QString level = argument.value(0).toString();
    const bool classified = level == QLatin1String("2") || level == QLatin1String("3") || level == QLatin1String("4");
    // Asked once, before the rows are walked. Level 1 filters by level alone; for levels 2 to 4
    // the caller's list is passed on unchanged, so it must hold the upper keys after the level.
    const QStringList allowed = classified ? classificationKeys(argument) : QStringList();
    const NKBrowseRecords records(_setModel);
    NKRowHiding::mark(_searchModel, _setModel, [&](int row) {
        return records.value(row, LevelColumn) == level
               && (!classified || allowed.contains(records.value(row, KeyColumn)));
    });
}
