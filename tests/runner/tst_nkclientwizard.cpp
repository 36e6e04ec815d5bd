/*
 * Drives the setup wizard as a user would, with the current folder switched to a new temporary one
 * for each test. Tests move through the pages, type into fields found by their position, and press
 * Finish or Cancel; the configuration file is then read back through a separate QSettings to see
 * what was saved. Other tests cover page order, file permissions, the login choice and the help
 * texts. The wizard must be shown before pages can be turned, which init() takes care of.
 */
#include "NKClientWizard.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every value of the configuration file, as "Group/Key".
QMap<QString, QString> configuration()
{
    // A missing file yields an empty map, not an error. The map sorts by key, so comparisons do
    // not depend on the order in the file.
    QSettings settings(NKClientWizard::configurationFileName(), QSettings::IniFormat);
    QMap<QString, QString> values;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        values.insert(key, settings.value(key).toString());
    return values;
}

} // namespace

class tst_NKClientWizard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pagesFollowInOrder();
    void finishWithoutChangesWritesTheDefaults();
    void typedValuesSurviveGoingBack();
    void configurationIsReadableByItsOwnerOnly();
    void cancelWritesNothing();
    void fingerprintCannotBeChosen();
    void helpFollowsThePage();

private:
    void goToLastPage();
    // The index follows the order in which findChildren() returns the page's edits, so rearranging
    // a page can change what a test types into. Past the end the result is null, which callers do
    // not check.
    QLineEdit* lineEdit(int pageId, int index) const;

    QScopedPointer<QTemporaryDir> m_workingFolder;
    QString m_previousFolder;
    QScopedPointer<NKClientWizard> m_wizard;
};

void tst_NKClientWizard::init()
{
    m_workingFolder.reset(new QTemporaryDir);
    QVERIFY(m_workingFolder->isValid());
    // Remembered before the switch, so that cleanup() can restore it.
    m_previousFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_workingFolder->path()));
    m_wizard.reset(new NKClientWizard);
    // Showing the wizard enters the start page; until then there is no current page for next() to
    // leave.
    m_wizard->show();
}

void tst_NKClientWizard::cleanup()
{
    // The wizard goes while its folder is still current. Leaving the folder afterwards matters
    // because the next init() deletes it, and some systems refuse to remove a current folder.
    m_wizard.reset();
    QDir::setCurrent(m_previousFolder);
}

void tst_NKClientWizard::goToLastPage()
{
    // Each page has to accept its present values: if next() stayed on a page, this loop would not
    // end.
    while (m_wizard->currentId() != NKClientWizard::EndPageId && m_wizard->currentPage()->nextId() != -1)
        m_wizard->next();
}

QLineEdit* tst_NKClientWizard::lineEdit(int pageId, int index) const
{
    const QList<QLineEdit*> edits = m_wizard->page(pageId)->findChildren<QLineEdit*>();
    return index < edits.size() ? edits.at(index) : nullptr;
}

void tst_NKClientWizard::pagesFollowInOrder()
{
    QCOMPARE(m_wizard->pageIds(), (QList<int> { 0, 1, 2, 3, 4, 5 }));
    QCOMPARE(m_wizard->startId(), 0);
    const QStringList titles { "Introducción", "Servidor", "Empresa", "Parámetros", "Autenticación", "Felicidades !" };
    for (int id = 0; id < 6; ++id) {
        QCOMPARE(m_wizard->page(id)->title(), titles.at(id));
        // Pages 0 to 4 lead to the following number, and page 5 returns -1, which marks the end
        // for QWizard.
        QCOMPARE(m_wizard->page(id)->nextId(), id < 5 ? id + 1 : -1);
    }
    QCOMPARE(m_wizard->windowTitle(), QStringLiteral("Client Wizard"));
    QCOMPARE(m_wizard->wizardStyle(), QWizard::ModernStyle);
    QVERIFY(m_wizard->testOption(QWizard::HaveHelpButton));
    // The texts of the pages speak of these buttons by name.
    QCOMPARE(m_wizard->buttonText(QWizard::FinishButton), QStringLiteral("&Finalizar"));
    QCOMPARE(m_wizard->buttonText(QWizard::BackButton), QStringLiteral("< &Atrás"));
}

void tst_NKClientWizard::finishWithoutChangesWritesTheDefaults()
{
    goToLastPage();
    QCOMPARE(m_wizard->currentId(), int(NKClientWizard::EndPageId));
    m_wizard->button(QWizard::FinishButton)->click();

    // The whole map is compared, so an additional key fails the test just like a missing or
    // changed one.
    const QMap<QString, QString> expected {
        { "ServerConnection/Host", "" },
        { "ServerConnection/Port", "" },
        { "ServerConnection/Company", "" },
        { "ServerConnection/CompanyPassword", "" },
        { "ServerConnection/PackMaxCount", "100" },
        { "ServerConnection/CompressionFactor", "5" },
        { "Identification/IDComponent", "PasswordLogin" },
    };
    QCOMPARE(configuration(), expected);
    QCOMPARE(m_wizard->result(), int(QDialog::Accepted));
}

void tst_NKClientWizard::typedValuesSurviveGoingBack()
{
    m_wizard->next();
    lineEdit(NKClientWizard::ServerPageId, 0)->setText("erp.example");
    lineEdit(NKClientWizard::ServerPageId, 1)->setText("6661");
    m_wizard->next();
    // The accented letters check that text outside ASCII survives writing and reading.
    lineEdit(NKClientWizard::CompanyPageId, 0)->setText("Comercial Núñez");
    QLineEdit* password = lineEdit(NKClientWizard::CompanyPageId, 1);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    // The equals sign, semicolon and quotes have a meaning of their own in INI files, so this
    // password comes back intact only if it is escaped when written.
    password->setText("s3cr=t;\"x\"");
    m_wizard->next();
    // Index 1 on this page is the compression factor. Index 0 is left alone, so PackMaxCount must
    // still be 100 at the end.
    lineEdit(NKClientWizard::ParameterPageId, 1)->setText("9");
    // Two steps back lead from the parameters over the company to the server page. By default
    // QWizard resets a page's registered fields when Back leaves it, and the typed values must
    // outlast that.
    m_wizard->back();
    m_wizard->back();
    QCOMPARE(m_wizard->currentId(), int(NKClientWizard::ServerPageId));
    goToLastPage();
    m_wizard->button(QWizard::FinishButton)->click();

    const QMap<QString, QString> written = configuration();
    QCOMPARE(written.value("ServerConnection/Host"), QStringLiteral("erp.example"));
    QCOMPARE(written.value("ServerConnection/Port"), QStringLiteral("6661"));
    QCOMPARE(written.value("ServerConnection/Company"), QStringLiteral("Comercial Núñez"));
    QCOMPARE(written.value("ServerConnection/CompanyPassword"), QStringLiteral("s3cr=t;\"x\""));
    QCOMPARE(written.value("ServerConnection/PackMaxCount"), QStringLiteral("100"));
    QCOMPARE(written.value("ServerConnection/CompressionFactor"), QStringLiteral("9"));
}

void tst_NKClientWizard::configurationIsReadableByItsOwnerOnly()
{
    goToLastPage();
    QVERIFY(m_wizard->saveSettings());
    // The mask drops the bits for the current user, which repeat the owner's when the user owns
    // the file. Owner read and write give 0x6000; a group read bit, 0x0040, would remain and fail
    // the comparison.
    QCOMPARE(QFile::permissions(NKClientWizard::configurationFileName()) & 0x7077,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Saving again (the settings writer replaces the file) keeps it private.
    QVERIFY(m_wizard->saveSettings());
    QCOMPARE(QFile::permissions(NKClientWizard::configurationFileName()) & 0x7077,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void tst_NKClientWizard::cancelWritesNothing()
{
    m_wizard->next();
    lineEdit(NKClientWizard::ServerPageId, 0)->setText("erp.example");
    m_wizard->next();
    m_wizard->button(QWizard::CancelButton)->click();

    QCOMPARE(m_wizard->result(), int(QDialog::Rejected));
    QVERIFY(!QFile::exists(NKClientWizard::configurationFileName()));
    // Goes beyond the check above: no temporary or lock file may be left either.
    QVERIFY(QDir::current().isEmpty());
}

void tst_NKClientWizard::fingerprintCannotBeChosen()
{
    const QList<QRadioButton*> buttons = m_wizard->page(NKClientWizard::IDPageId)->findChildren<QRadioButton*>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons.at(0)->text(), QStringLiteral("&Standard Password"));
    QVERIFY(buttons.at(0)->isChecked());
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("&Huella Digital"));
    // With the second button disabled the checked first one cannot be swapped for it, in line with
    // the "PasswordLogin" written by default.
    QVERIFY(!buttons.at(1)->isEnabled());
}

void tst_NKClientWizard::helpFollowsThePage()
{
    QCOMPARE(NKClientWizard::helpText(NKClientWizard::EndPageId),
             QStringLiteral("El wizard generará un archivo de configuración donde guardara la información "
                            "introducida. Si desea revisar algun parámetro puede hacerlo presionando el botón "
                            "'Atrás'."));
    // The server page's help carries an extra contact paragraph after a blank line, while the
    // introduction's help must be a single paragraph.
    QVERIFY(NKClientWizard::helpText(NKClientWizard::ServerPageId)
                .contains(QStringLiteral("\n\nPara mayor información contáctese con nosotros o visite nuestra "
                                         "página web ")));
    QVERIFY(!NKClientWizard::helpText(NKClientWizard::IntroPageId).contains(QLatin1Char('\n')));
    // 42 is not the number of a page, so this covers the general text used for unknown pages.
    QVERIFY(NKClientWizard::helpText(42).startsWith(QStringLiteral("Para mayor información consulte")));
}

QTEST_MAIN(tst_NKClientWizard)
#include "tst_nkclientwizard.moc"
