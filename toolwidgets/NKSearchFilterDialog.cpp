/*
 * Builds a caption and a line edit for each column of a model and turns the filled edits into an
 * SQL condition. rebuildFields() comes before the rest: it fills _fields, the map from field name
 * to edit that lookup, clearing, the condition and the sizing share. The buttons merely report
 * applyRequested and clearRequested; reading or emptying the fields is a separate call.
 */
#include "NKSearchFilterDialog.h"

#include "NKItemRoles.h"
#include "NKSqlLiteral.h"
#include "NKToolWidgetsLog.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>

namespace {

constexpr int FieldRowHeight = 20;
constexpr int DialogWidth = 300;

// A field name as the metadata gives it: letters, digits and underscores.
bool isFieldName(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

} // namespace

NKSearchFilterDialog::NKSearchFilterDialog(QWidget* parent)
    : QDialog(parent)
{
    setupUi(this);
    new QGridLayout(wgtFields);
    connect(pbtApply, &QPushButton::clicked, this, &NKSearchFilterDialog::applyRequested);
    connect(pbtClear, &QPushButton::clicked, this, &NKSearchFilterDialog::clearRequested);
}

QString NKSearchFilterDialog::componentName() const
{
    return _componentName;
}

void NKSearchFilterDialog::rebuildFields(const QString& componentName, const QStandardItemModel* model)
{
    _componentName = componentName;
    // Cleared before the edits are deleted, so the map never holds dead pointers; an edit obtained
    // earlier from fieldEdit() is no longer valid after this.
    _fields.clear();
    qDeleteAll(wgtFields->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    // The old layout is no widget and so outlives the deletion above. It has to go first, because
    // a widget takes no second layout.
    delete wgtFields->layout();

    auto* grid = new QGridLayout(wgtFields);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int column = 0; column < model->columnCount(); ++column) {
        const QString fieldName = model->headerData(column, Qt::Horizontal, NKItemRoles::FieldNameRole).toString();
        auto* caption = new QLabel(model->headerData(column, Qt::Horizontal).toString(), wgtFields);
        caption->setToolTip(fieldName);
        auto* edit = new QLineEdit(wgtFields);
        edit->setMaximumHeight(FieldRowHeight);
        edit->setMinimumWidth(150);
        grid->addWidget(caption, column, 0, Qt::AlignLeft);
        grid->addWidget(edit, column, 1, Qt::AlignLeft);
        _fields.insert(fieldName, edit);
    }
}

QLineEdit* NKSearchFilterDialog::fieldEdit(const QString& fieldName) const
{
    return _fields.value(fieldName);
}

void NKSearchFilterDialog::clearFields()
{
    for (QLineEdit* edit : qAsConst(_fields))
        edit->clear();
}

QString NKSearchFilterDialog::whereCondition() const
{
    QStringList conditions;
    for (auto field = _fields.cbegin(); field != _fields.cend(); ++field) {
        // Blanks at the ends go and inner runs shrink to one, so a field with nothing but blanks
        // adds no condition.
        QString text = field.value()->text().simplified();
        if (text.isEmpty())
            continue;
        // The name enters the condition unquoted, so it must be a plain identifier. A column
        // without a field name gives an empty key, which fails here too.
        if (!isFieldName(field.key())) {
            qCWarning(lcToolWidgets) << "Search criterion ignored: the column name" << field.key()
                                     << "of" << _componentName << "is not a field name";
            continue;
        }
        // The user's star becomes the wildcard of LIKE: "ab*" turns into "ab%". No wildcard is
        // added to a text without one.
        text.replace(QLatin1Char('*'), QLatin1Char('%'));
        conditions << QStringLiteral("T0.") + field.key() + QStringLiteral(" LIKE ") + NKSqlLiteral::quoted(text);
    }
    // An empty string when no field contributes a condition.
    return conditions.join(QStringLiteral(" AND "));
}

void NKSearchFilterDialog::showBeside(const QWidget* anchor)
{
    // The style must be applied before the size hints are read, and the size must be set before
    // placing, which uses width() and height().
    ensurePolished();
    resizeForFields();
    placeBeside(anchor);
    show();
}

// As tall as the fields need, up to 80 % of the height allowed (90 % of the
// screen); beyond that the fields scroll.
void NKSearchFilterDialog::resizeForFields()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const int maximumHeight = static_cast<int>(available.height() * 0.9);
    setMaximumHeight(maximumHeight);

    const int fieldsHeight = wgtFields->sizeHint().height();
    // Swaps the scroll area's own hint for the full height of the fields: a dialog hint of 200
    // with 80 for the area and 300 for the fields gives 420.
    const int neededHeight = sizeHint().height() - scaFields->sizeHint().height() + fieldsHeight;
    const int wantedHeight = qMax((_fields.size() + 2) * FieldRowHeight, neededHeight);
    // With 1000 pixels available the maximum is 900 and the opening height at most 720; the user
    // can still drag the dialog taller, up to 900.
    resize(DialogWidth, qMin(wantedHeight, static_cast<int>(maximumHeight * 0.8)));
}

// To the right of the anchor, level with it, moved left or up as far as
// needed to stay on the screen.
void NKSearchFilterDialog::placeBeside(const QWidget* anchor)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint anchorPosition = anchor->mapToGlobal(QPoint(0, 0));
    int x = anchorPosition.x() + anchor->width();
    // right() is the last pixel inside, hence the + 1. With right() at 1919, an anchor ending at
    // 1700 leaves 220, too few for a width of 300, so x becomes 1620.
    if (available.right() + 1 - x < width())
        x = available.right() + 1 - width();
    int y = anchorPosition.y();
    if (available.bottom() + 1 - y < height())
        y = available.bottom() + 1 - height();
    move(x, y);
}
