/*
 * Answers the interface designer's questions from the class name, description and size a derived
 * plug-in passes to the constructor. Those stay fixed; only the initialised flag changes later.
 * Derived classes add createWidget().
 */
#include "DKWidgetPlugin.h"

#include <QIcon>

DKWidgetPlugin::DKWidgetPlugin(const QString& className, const QString& description,
                               const QSize& defaultSize, QObject* parent)
    : QObject(parent)
    , m_className(className)
    , m_description(description)
    , m_defaultSize(defaultSize)
{
}

QString DKWidgetPlugin::name() const
{
    return m_className;
}

QString DKWidgetPlugin::group() const
{
    return tr("Dolvan Widgets");
}

QString DKWidgetPlugin::toolTip() const
{
    return m_description;
}

QString DKWidgetPlugin::whatsThis() const
{
    return m_description;
}

QString DKWidgetPlugin::includeFile() const
{
    // The header must be named after the class: DKTimeField gives DKTimeField.h.
    return m_className + QStringLiteral(".h");
}

QIcon DKWidgetPlugin::icon() const
{
    return QIcon(QStringLiteral(":/Resources/imgPlugin.png"));
}

bool DKWidgetPlugin::isContainer() const
{
    // The designer therefore does not treat these widgets as parents for others dropped on them.
    return false;
}

bool DKWidgetPlugin::isInitialized() const
{
    return m_initialized;
}

void DKWidgetPlugin::initialize(QDesignerFormEditorInterface*)
{
    // The form editor passed in is not used, so only the flag is set.
    m_initialized = true;
}

QString DKWidgetPlugin::domXml() const
{
    // The first arg() fills both %1 marks, so a new widget is named after its class; a QSize(113,
    // 25) then gives width 113 and height 25.
    return QStringLiteral("<widget class=\"%1\" name=\"%1\">\n"
                          " <property name=\"geometry\">\n"
                          "  <rect>\n"
                          "   <x>10</x>\n"
                          "   <y>10</y>\n"
                          "   <width>%2</width>\n"
                          "   <height>%3</height>\n"
                          "  </rect>\n"
                          " </property>\n"
                          "</widget>\n")
        .arg(m_className)
        .arg(m_defaultSize.width())
        .arg(m_defaultSize.height());
}

QString DKWidgetPlugin::codeTemplate() const
{
    return QString();
}
