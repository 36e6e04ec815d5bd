/*
 * Runs the first configuration of the client as a wizard and writes the answers to an INI file.
 * The constructor creates the pages and registers them under their ids; the pages name their
 * successors through nextId and publish their inputs as named fields. Finish triggers
 * saveSettings, which collects those fields by name, so it needs no access to the pages' widgets.
 * The static helpers give the pages a common look.
 */
#include "NKClientWizard.h"

#include "CompanyPage.h"
#include "EndPage.h"
#include "IDPage.h"
#include "IntroPage.h"
#include "NKProductInfo.h"
#include "NKRunnerLog.h"
#include "ParameterPage.h"
#include "ServerPage.h"

#include <QAbstractButton>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>

namespace {

constexpr int ExplanationMinimumWidth = 120;

// Starts with a blank line so that it can be appended directly to a help text. The class's tr is
// named explicitly because a free function has no translation context of its own.
QString closingParagraph()
{
    return QStringLiteral("\n\n")
        + NKClientWizard::tr("Para mayor información contáctese con nosotros o visite nuestra página web ")
        + NKProductInfo::webAddress();
}

// Creates the file empty and private before anything secret is written to
// it; the settings writer keeps the permissions of the file it replaces.
bool prepareOwnerOnlyFile(const QString& path)
{
    QFile file(path);
    // Only a missing file is opened, as opening for writing would empty an existing one.
    if (!file.exists() && !file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    // A failure here makes saveSettings stop before the company password is written.
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

NKClientWizard::NKClientWizard(QWidget* parent)
    : QWizard(parent)
    , m_introPage(new IntroPage(this))
    , m_serverPage(new ServerPage(this))
    , m_companyPage(new CompanyPage(this))
    , m_parameterPage(new ParameterPage(this))
    , m_idPage(new IDPage(this))
    , m_endPage(new EndPage(this))
{
    // The ids must be the ones that the pages return from nextId, since those calls decide the
    // order of the pages.
    setPage(IntroPageId, m_introPage);
    setPage(ServerPageId, m_serverPage);
    setPage(CompanyPageId, m_companyPage);
    setPage(ParameterPageId, m_parameterPage);
    setPage(IDPageId, m_idPage);
    setPage(EndPageId, m_endPage);
    setStartId(IntroPageId);

    // The watermark set below appears in the classic and modern styles, so the platform's default
    // style could leave it out.
    setWizardStyle(ModernStyle);
    setOption(HaveHelpButton, true);
    // Going back keeps what was typed on the pages left behind.
    setOption(IndependentPages, true);
    // Stretched to 670 pixels, the image leaves 360 of the window's 1030 for the page and the
    // margins. Change this size together with the resize below.
    setPixmap(WatermarkPixmap, QPixmap(QStringLiteral(":/Resources/Images/imgSplashScreen.png"))
                                   .scaled(670, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // The pages' texts name the buttons in Spanish, whatever the system's language.
    setButtonText(BackButton, tr("< &Atrás"));
    setButtonText(NextButton, tr("&Siguiente >"));
    setButtonText(FinishButton, tr("&Finalizar"));
    setButtonText(CancelButton, tr("Cancelar"));
    setButtonText(HelpButton, tr("A&yuda"));
    // Room for the pages beside the watermark.
    resize(1030, 540);
    connect(this, &QWizard::helpRequested, this, &NKClientWizard::showHelp);
    connect(button(FinishButton), &QAbstractButton::clicked, this, &NKClientWizard::saveSettings);
    setWindowTitle(tr("Client Wizard"));
}

// A bare name without a folder, so the file is looked up and written in the current working
// directory.
QString NKClientWizard::configurationFileName()
{
    return QStringLiteral("DolvanClient.cfg");
}

// The page becomes the label's parent and deletes it. The minimum width keeps the wrapped text
// from being squeezed into a narrow column; a page can lower it afterwards, as CompanyPage does.
QLabel* NKClientWizard::createExplanation(const QString& text, QWidget* page)
{
    auto* label = new QLabel(text, page);
    label->setWordWrap(true);
    label->setMinimumWidth(ExplanationMinimumWidth);
    return label;
}

// Puts the explanation across both columns of the top row, with a caption and its input in each of
// the two rows below. The grid and the captions have no parent yet: the caller has to pass the
// grid to setLayout, which gives the widgets to the page.
QGridLayout* NKClientWizard::createFieldGrid(QLabel* explanation, const QString& firstCaption,
                                             QLineEdit* first, const QString& secondCaption,
                                             QLineEdit* second)
{
    auto* grid = new QGridLayout;
    grid->addWidget(explanation, 0, 0, 1, 2);
    grid->addWidget(new QLabel(firstCaption), 1, 0);
    grid->addWidget(first, 1, 1);
    grid->addWidget(new QLabel(secondCaption), 2, 0);
    grid->addWidget(second, 2, 1);
    return grid;
}

// Returns true only when the settings have reached the file. Failing to prepare the file and
// failing to write it end in the same warning.
bool NKClientWizard::saveSettings()
{
    const QString identification = field(QStringLiteral("standardPassword")).toBool()
        ? QStringLiteral("PasswordLogin") : QStringLiteral("FingerprintLogin");
    const QString path = configurationFileName();
    bool saved = prepareOwnerOnlyFile(path);
    if (saved) {
        QSettings settings(path, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("ServerConnection"));
        // Each text serves both as the wizard field's name and as the key in the file. A name that
        // no page registered would be saved as an empty text.
        for (const char* key : { "Host", "Port", "Company", "CompanyPassword", "PackMaxCount", "CompressionFactor" })
            settings.setValue(QLatin1String(key), field(QLatin1String(key)).toString());
        settings.endGroup();
        settings.beginGroup(QStringLiteral("Identification"));
        settings.setValue(QStringLiteral("IDComponent"), identification);
        settings.endGroup();
        // Writes now rather than in the destructor, so that the status on the next line covers the
        // write itself.
        settings.sync();
        saved = settings.status() == QSettings::NoError;
    }
    if (!saved) {
        qCWarning(lcRunner) << "could not write the configuration file" << path;
        QMessageBox::warning(this, tr("Error"), tr("No se pudo guardar la configuración en %1").arg(path));
    }
    return saved;
}

// Picks the text by the page on display, so one help button serves the whole wizard.
void NKClientWizard::showHelp()
{
    QMessageBox::information(this, tr("Ayuda"), helpText(currentId()), QMessageBox::Ok);
}

QString NKClientWizard::helpText(int pageId)
{
    switch (pageId) {
    case IntroPageId:
        return tr("El wizard le ayudará a realizar la configuración inicial del software cliente.");
    case ServerPageId:
        return tr("Intoduzca la dirección del servidor (IP4 o hostname) y el puerto por el cual se conectará "
                  "el software cliente. Consulte con el administrador de sistemas en caso de duda.")
            + closingParagraph();
    case CompanyPageId:
        return tr("Introduzca los datos que le proporcionó el adminstrador de sistemas, tenga cuidado en "
                  "distinguir mayúsculas y minúsculas.")
            + closingParagraph();
    case ParameterPageId:
        return tr("El parámetro 'Reg. visibles (Max)' determina el número máximo de registros que se "
                  "desplegará al activar un componente. El parámetro 'Compresión (0-9)' determina el grado "
                  "de compresión con la que la información será enviada desde y hacia el servidor. Utilice "
                  "un factor alto si es que su conexión de internet es limitada.")
            + closingParagraph();
    case IDPageId:
        return tr("La forma de autenticación con la que el servidor procesará su solicitud al ingresar al "
                  "sistema.\nStandard Password autentifica al usuario a través de los parámetros login - "
                  "password.\nHuella Digital permite usar equipos biométricos para la identificación del "
                  "usuario.")
            + closingParagraph();
    case EndPageId:
        return tr("El wizard generará un archivo de configuración donde guardara la información introducida. "
                  "Si desea revisar algun parámetro puede hacerlo presionando el botón 'Atrás'.");
    // Covers ids without a text of their own, including the -1 that currentId gives when no page
    // is shown. A new page lands here until it gets its own case.
    default:
        return tr("Para mayor información consulte con su proveedor local o ingrese a la página web  ")
            + NKProductInfo::webAddress() + QLatin1Char(' ');
    }
}
