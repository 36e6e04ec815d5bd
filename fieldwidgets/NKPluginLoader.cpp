/*
 * Creates widgets for a run-time form by class name, looking the name up in a table of factory
 * functions and passing unknown names on to QUiLoader. QUiLoader calls the createWidget override
 * for the widgets it meets while loading a form.
 */
#include "NKPluginLoader.h"

#include "DKBooleanField.h"
#include "DKDateField.h"
#include "DKDetailView.h"
#include "DKForeignComboField.h"
#include "DKForeignComponent.h"
#include "DKForeignTextField.h"
#include "DKIntegerField.h"
#include "DKPrimaryKey.h"
#include "DKRegularField.h"
#include "DKTextField.h"
#include "DKTimeField.h"
#include "NKFieldWidgetsLog.h"

#include <QHash>

namespace {

using WidgetFactory = QWidget* (*)(QWidget* parent);

// Gives each widget class a function of the same signature, so that all of them fit into one
// table.
template <class Widget>
QWidget* createFieldWidget(QWidget* parent)
{
    return new Widget(parent);
}

const QHash<QString, WidgetFactory>& fieldWidgetFactories()
{
    // Built once, at the first call. Keys are case-sensitive and must equal the class name in the
    // .ui text.
    static const QHash<QString, WidgetFactory> factories {
        { QStringLiteral("DKPrimaryKey"), &createFieldWidget<DKPrimaryKey> },
        { QStringLiteral("DKBooleanField"), &createFieldWidget<DKBooleanField> },
        { QStringLiteral("DKDateField"), &createFieldWidget<DKDateField> },
        { QStringLiteral("DKDetailView"), &createFieldWidget<DKDetailView> },
        { QStringLiteral("DKForeignComboField"), &createFieldWidget<DKForeignComboField> },
        { QStringLiteral("DKForeignComponent"), &createFieldWidget<DKForeignComponent> },
        { QStringLiteral("DKForeignTextField"), &createFieldWidget<DKForeignTextField> },
        { QStringLiteral("DKIntegerField"), &createFieldWidget<DKIntegerField> },
        { QStringLiteral("DKRegularField"), &createFieldWidget<DKRegularField> },
        { QStringLiteral("DKTextField"), &createFieldWidget<DKTextField> },
        { QStringLiteral("DKTimeField"), &createFieldWidget<DKTimeField> },
    };
    return factories;
}

} // namespace

NKPluginLoader::NKPluginLoader(QObject* parent)
    : QUiLoader(parent)
{
}

QWidget* NKPluginLoader::createWidget(const QString& className, QWidget* parent, const QString& name)
{
    const WidgetFactory factory = fieldWidgetFactories().value(className);
    // For an absent key value() returns a null function pointer, which serves as the "not ours"
    // answer.
    if (!factory) {
        qCDebug(lcFieldWidgets) << "loader hands" << className << "to Qt's loader";
        return QUiLoader::createWidget(className, parent, name);
    }
    QWidget* widget = factory(parent);
    // The factory takes only a parent, so the name is set here; findChild() by name depends on it.
    widget->setObjectName(name);
    return widget;
}
