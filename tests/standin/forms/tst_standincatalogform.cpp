/*
 * Loads built form plug-ins from the stage folder and checks that each one describes itself as the
 * form its file is named after. A table of sample forms drives the first test, one load per row.
 * The second keeps two copies loaded at once, since identical libraries in one process could end
 * up sharing state. Both find their files through pluginFile, which depends on the
 * DOLVAN_STAGE_DIR environment variable.
 */
#include "NKComponentBase.h"
#include "NKVersion.h"

#include <QDir>
#include <QPluginLoader>
#include <QtTest>

// Every stand-in of the catalogue is a copy of one plug-in; each copy must be
// the form its file is named after, with what the catalogue describes.
class tst_StandinCatalogForm : public QObject
{
    Q_OBJECT

private slots:
    void eachCopyIsTheFormItsFileNames_data();
    void eachCopyIsTheFormItsFileNames();
    void copiesLoadedTogetherStayApart();

private:
    static QString pluginFile(const QString& folder, const QString& form);
};

QString tst_StandinCatalogForm::pluginFile(const QString& folder, const QString& form)
{
    // The variable must be set before the test runs. Unset, it reads as empty and the path starts
    // at the root, as in "/DolvanComponents", so the load fails there.
    return QDir(qEnvironmentVariable("DOLVAN_STAGE_DIR") + QLatin1Char('/') + folder)
        .absoluteFilePath(NKVersion::pluginObject2File(form));
}

void tst_StandinCatalogForm::eachCopyIsTheFormItsFileNames_data()
{
    // Each row streams its values in the order of these columns and with their types; QtTest stops
    // the run on a mismatch.
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("keyColumn");

    QTest::newRow("list of named records")
        << "DolvanComponents" << "FormCity" << QString::fromUtf8("Ciudades")
        << int(NKComponentBase::Parameter) << "agnCity" << "" << "pkyCity";
    // A Detail form names its master, here FormCompany; the Parameter and Config rows expect an
    // empty master.
    QTest::newRow("lines of a master's record")
        << "DolvanComponents" << "FormCompanyBranch" << QString::fromUtf8("Sucursales")
        << int(NKComponentBase::Detail) << "agnCompanyBranch" << "FormCompany" << "pkyCompanyBranch";
    QTest::newRow("without a window")
        << "DolvanComponents" << "FormComponent" << QString::fromUtf8("Componentes")
        << int(NKComponentBase::Parameter) << "accComponent" << "" << "pkyComponent";
    // A configuration record has no key column, so the answer to FLDKey is expected to be empty.
    QTest::newRow("a configuration record")
        << "DolvanComponents" << "FormTreasuryConfig"
        << QString::fromUtf8("Configuración de Tesorería") << int(NKComponentBase::Config)
        << "tryTreasuryConfig" << "" << "";
    QTest::newRow("brought along for the personnel forms")
        << "DolvanComponents" << "FormEmployeeMovementType"
        << QString::fromUtf8("Tipos de Movimiento de Empleado") << int(NKComponentBase::Parameter)
        << "hrsEmployeeMovementType" << "" << "pkyEmployeeMovementType";
    QTest::newRow("the links of a payroll")
        << "DolvanComponents" << "FormSalaryPayrollAccountsPayable"
        << QString::fromUtf8("Cuentas por Pagar") << int(NKComponentBase::Detail)
        << "hrsSalaryPayrollAccountsPayable" << "FormSalaryPayroll" << "pkySalaryPayrollAccountsPayable";
}

void tst_StandinCatalogForm::eachCopyIsTheFormItsFileNames()
{
    QFETCH(QString, folder);
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(int, type);
    QFETCH(QString, table);
    QFETCH(QString, master);
    QFETCH(QString, keyColumn);

    // The loader never calls unload, so the plug-in stays in the process after this function
    // returns and later rows load theirs beside it.
    QPluginLoader loader(pluginFile(folder, form));
    // A failed load gives a null instance, which qobject_cast passes on as null. The check below
    // then prints the loader's own reason.
    auto* component = qobject_cast<NKComponentBase*>(loader.instance());
    QVERIFY2(component, qPrintable(loader.errorString()));
    QCOMPARE(component->componentName(), form);
    QCOMPARE(component->title(), title);
    QCOMPARE(component->componentType(), type);
    QCOMPARE(component->dbTable(), table);
    QCOMPARE(component->masterComponent(), master);
    // The key column has no getter of its own here and is asked for by request name. An invalid
    // answer turns into an empty string, which is what the configuration row expects.
    QCOMPARE(component->processRequestExec(QStringLiteral("FLDKey"), QVariant()).toString(), keyColumn);
}

void tst_StandinCatalogForm::copiesLoadedTogetherStayApart()
{
    // Both loads come before any question is asked. If the second copy took over the first one's
    // data, cityForm would then answer as FormGender.
    QPluginLoader city(pluginFile(QStringLiteral("DolvanComponents"), QStringLiteral("FormCity")));
    QPluginLoader gender(pluginFile(QStringLiteral("DolvanComponents"), QStringLiteral("FormGender")));
    auto* cityForm = qobject_cast<NKComponentBase*>(city.instance());
    auto* genderForm = qobject_cast<NKComponentBase*>(gender.instance());
    QVERIFY(cityForm && genderForm);
    // Two distinct objects are not enough, as they could still read the same static data; the
    // names below settle that.
    QVERIFY(cityForm != genderForm);
    QCOMPARE(cityForm->componentName(), QStringLiteral("FormCity"));
    QCOMPARE(genderForm->componentName(), QStringLiteral("FormGender"));
    QCOMPARE(genderForm->processRequestExec(QStringLiteral("FLDName"), QVariant()).toString(),
             QStringLiteral("fldGenderName"));
}

// Plug-ins that may create windows need a GUI application in the process.
QTEST_MAIN(tst_StandinCatalogForm)
#include "tst_standincatalogform.moc"
