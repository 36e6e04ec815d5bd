#include "StandinCatalogDescription.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("StandinCatalogForm", text);
}

StandinCatalogDescription::Answers keyAndName(const QString& key, const QString& name)
{
    return {{QStringLiteral("FLDKey"), key}, {QStringLiteral("FLDName"), name}};
}

// A form's identity and table, with nothing more to show or answer.
StandinCatalogDescription describe(const QString& name, const QString& title, int type,
                                   const QString& table)
{
    StandinCatalogDescription form;
    form.componentName = name;
    form.title = title;
    form.type = type;
    form.table = table;
    return form;
}

// A list of named records: a key and a name. The browse of a form joins
// the tables of its foreign keys, so the name columns of the outside tables
// carry names of their own ("fldCityName"), never one that a form's own
// columns could also have.
StandinCatalogDescription catalog(const QString& name, const QString& title, const QString& table,
                                  const QString& key, const QString& nameColumn)
{
    StandinCatalogDescription form = describe(name, title, NKComponentBase::Parameter, table);
    form.fields = QStringList{key, nameColumn};
    form.columnRequests = keyAndName(key, nameColumn);
    return form;
}

// Lines of a master form's record: a key, the master's key, and texts.
StandinCatalogDescription lines(const QString& name, const QString& title, const QString& table,
                                const QString& master, const QStringList& fields)
{
    StandinCatalogDescription form = describe(name, title, NKComponentBase::Detail, table);
    form.master = master;
    form.fields = fields;
    form.columnRequests = {{QStringLiteral("FLDKey"), fields.value(0)}};
    return form;
}

QList<StandinCatalogDescription> outsideForms()
{
    const QString person = QStringLiteral("FormPerson");
    const QString company = QStringLiteral("FormCompany");

    StandinCatalogDescription city = catalog(QStringLiteral("FormCity"), tr("Ciudades"),
                                             QStringLiteral("agnCity"), QStringLiteral("pkyCity"), QStringLiteral("fldCityName"));
    city.fields << QStringLiteral("codCostCenter");
    city.columnRequests << qMakePair(QStringLiteral("FLDCostCenter"), QStringLiteral("codCostCenter"));

    StandinCatalogDescription branch =
        lines(QStringLiteral("FormCompanyBranch"), tr("Sucursales"), QStringLiteral("agnCompanyBranch"),
              company, {QStringLiteral("pkyCompanyBranch"), QStringLiteral("codCompany"),
                        QStringLiteral("fldCompanyBranchName"), QStringLiteral("fldAddress")});
    branch.columnRequests =
        keyAndName(QStringLiteral("pkyCompanyBranch"), QStringLiteral("fldCompanyBranchName"));

    StandinCatalogDescription region = describe(QStringLiteral("FormRegionConfig"),
                                                tr("Configuración Regional"), NKComponentBase::Config,
                                                QStringLiteral("agnRegionConfig"));
    region.fields = QStringList{QStringLiteral("pkyRegionConfig"), QStringLiteral("fldRegionName"),
                                QStringLiteral("codCountry")};
    region.valueRequests = {{QStringLiteral("Country"), QStringLiteral("codCountry")}};

    return {
        catalog(QStringLiteral("FormTitle"), tr("Títulos"), QStringLiteral("agnTitle"),
                QStringLiteral("pkyTitle"), QStringLiteral("fldTitleName")),
        catalog(QStringLiteral("FormGender"), tr("Géneros"), QStringLiteral("agnGender"),
                QStringLiteral("pkyGender"), QStringLiteral("fldGenderName")),
        city,
        catalog(QStringLiteral("FormEmployeeType"), tr("Tipos de Empleado"),
                QStringLiteral("hrsEmployeeType"), QStringLiteral("pkyEmployeeType"), QStringLiteral("fldEmployeeTypeName")),
        catalog(QStringLiteral("FormJob"), tr("Cargos"), QStringLiteral("hrsJob"),
                QStringLiteral("pkyJob"), QStringLiteral("fldJobName")),
        branch,
        catalog(QStringLiteral("FormMaritalStatus"), tr("Estados Civiles"),
                QStringLiteral("agnMaritalStatus"), QStringLiteral("pkyMaritalStatus"), QStringLiteral("fldMaritalStatusName")),
        catalog(QStringLiteral("FormBank"), tr("Bancos"), QStringLiteral("agnBank"),
                QStringLiteral("pkyBank"), QStringLiteral("fldBankName")),
        lines(QStringLiteral("FormPersonAddress"), tr("Direcciones"),
              QStringLiteral("agnPersonAddress"), person,
              {QStringLiteral("pkyPersonAddress"), QStringLiteral("codPerson"),
               QStringLiteral("fldAddress"), QStringLiteral("fldPhone")}),
        lines(QStringLiteral("FormEmployeeLanguage"), tr("Idiomas"),
              QStringLiteral("hrsEmployeeLanguage"), person,
              {QStringLiteral("pkyEmployeeLanguage"), QStringLiteral("codPerson"),
               QStringLiteral("fldLanguage"), QStringLiteral("fldLevel")}),
        lines(QStringLiteral("FormEmployeeCourse"), tr("Cursos"), QStringLiteral("hrsEmployeeCourse"),
              person, {QStringLiteral("pkyEmployeeCourse"), QStringLiteral("codPerson"),
                       QStringLiteral("fldCourse"), QStringLiteral("fldInstitution")}),
        lines(QStringLiteral("FormEmployeeDocument"), tr("Documentos"),
              QStringLiteral("hrsEmployeeDocument"), person,
              {QStringLiteral("pkyEmployeeDocument"), QStringLiteral("codPerson"),
               QStringLiteral("fldDocument"), QStringLiteral("fldNumber")}),
        lines(QStringLiteral("FormEmployeeDependent"), tr("Dependientes"),
              QStringLiteral("hrsEmployeeDependent"), person,
              {QStringLiteral("pkyEmployeeDependent"), QStringLiteral("codPerson"),
               QStringLiteral("fldDependentName"), QStringLiteral("fldRelationship")}),
        region,
        catalog(QStringLiteral("FormCompanyHeading"), tr("Rubros"),
                QStringLiteral("agnCompanyHeading"), QStringLiteral("pkyCompanyHeading"), QStringLiteral("fldCompanyHeadingName")),
        catalog(QStringLiteral("FormCompanyType"), tr("Tipos de Empresa"),
                QStringLiteral("agnCompanyType"), QStringLiteral("pkyCompanyType"), QStringLiteral("fldCompanyTypeName")),
        catalog(QStringLiteral("FormChannel"), tr("Canales de Venta"), QStringLiteral("agnChannel"),
                QStringLiteral("pkyChannel"), QStringLiteral("fldChannelName")),
        catalog(QStringLiteral("FormSalesType"), tr("Tipos de Venta"),
                QStringLiteral("agnSalesType"), QStringLiteral("pkySalesType"), QStringLiteral("fldSalesTypeName")),
        catalog(QStringLiteral("FormPurchaseType"), tr("Tipos de Compra"),
                QStringLiteral("agnPurchaseType"), QStringLiteral("pkyPurchaseType"), QStringLiteral("fldPurchaseTypeName")),
        lines(QStringLiteral("FormSalaryReimbursementException"), tr("Excepciones de Reintegro"),
              QStringLiteral("agnSalaryReimbursementException"), company,
              {QStringLiteral("pkySalaryReimbursementException"), QStringLiteral("codCompany"),
               QStringLiteral("fldDescription")}),
        lines(QStringLiteral("FormSupplierCatalog"), tr("Catálogo del Proveedor"),
              QStringLiteral("agnSupplierCatalog"), company,
              {QStringLiteral("pkySupplierCatalog"), QStringLiteral("codCompany"),
               QStringLiteral("fldItemCode"), QStringLiteral("fldDescription")}),
    };
}

// Stand-ins, for tests only, of forms that other parts of the client
// deliver; their tables carry names of their own.
QList<StandinCatalogDescription> neighbourForms()
{
    const QString person = QStringLiteral("FormPerson");

    StandinCatalogDescription concept =
        catalog(QStringLiteral("FormExpensesConcept"), tr("Conceptos de Gasto"),
                QStringLiteral("stnExpensesConcept"), QStringLiteral("pkyExpensesConcept"), QStringLiteral("fldName"));
    concept.fields << QStringLiteral("codAccount");

    StandinCatalogDescription movement =
        catalog(QStringLiteral("FormEmployeeMovement"), tr("Movimientos de Empleados"),
                QStringLiteral("stnEmployeeMovement"), QStringLiteral("pkyEmployeeMovement"), QStringLiteral("fldName"));
    movement.type = NKComponentBase::Register;
    movement.fields = QStringList{QStringLiteral("pkyEmployeeMovement"),
                                  QStringLiteral("fldDocumentNumber")};
    movement.columnRequests = {{QStringLiteral("FLDKey"), QStringLiteral("pkyEmployeeMovement")},
                               {QStringLiteral("FLDDocumentNumber"), QStringLiteral("fldDocumentNumber")}};

    StandinCatalogDescription configuration =
        describe(QStringLiteral("FormHumanResourcesConfig"), tr("Configuración de Recursos Humanos"),
                 NKComponentBase::Config, QStringLiteral("stnHumanResourcesConfig"));
    configuration.fields = QStringList{QStringLiteral("pkyHumanResourcesConfig")};
    for (const char* purpose : {"Wages", "SecondBonus", "Bonus", "Compensation",
                                "EmployerContributions", "SalaryReimbursement", "Special", "Prima"}) {
        const QString request = QLatin1String(purpose) + QLatin1String("ExpenseConcept");
        const QString column = QLatin1String("cod") + request;
        configuration.fields << column;
        configuration.valueRequests << qMakePair(request, column);
    }

    StandinCatalogDescription commissions =
        lines(QStringLiteral("FormSalesCommission"), tr("Comisiones"),
              QStringLiteral("stnSalesCommission"), person,
              {QStringLiteral("pkySalesCommission"), QStringLiteral("codPerson"),
               QStringLiteral("fldItem"), QStringLiteral("fldCommission")});
    commissions.notifiedRequests = QStringList{QStringLiteral("AddCommission")};

    return {
        catalog(QStringLiteral("FormItemCategory"), tr("Categorías de Items"),
                QStringLiteral("stnItemCategory"), QStringLiteral("pkyItemCategory"), QStringLiteral("fldName")),
        concept,
        movement,
        configuration,
        commissions,
        lines(QStringLiteral("FormDiscountException"), tr("Excepciones de Descuento"),
              QStringLiteral("stnDiscountException"), person,
              {QStringLiteral("pkyDiscountException"), QStringLiteral("codPerson"),
               QStringLiteral("fldDescription")}),
        catalog(QStringLiteral("FormPriceList"), tr("Listas de Precios"),
                QStringLiteral("stnPriceList"), QStringLiteral("pkyPriceList"), QStringLiteral("fldName")),
    };
}

// Forms outside the client that the accounting forms name: currencies
// (their combos), the uses of accounts (the use of a top-level account) and
// the types of cost centres (the tree of types allowed for an account).
QList<StandinCatalogDescription> accountingForms()
{
    StandinCatalogDescription currency =
        catalog(QStringLiteral("FormCurrency"), tr("Monedas"), QStringLiteral("actCurrency"),
                QStringLiteral("pkyCurrency"), QStringLiteral("fldCurrencyName"));
    currency.fields << QStringLiteral("fldSymbol");
    return {
        currency,
        catalog(QStringLiteral("FormAccountUse"), tr("Usos de Cuenta"), QStringLiteral("actAccountUse"),
                QStringLiteral("pkyAccountUse"), QStringLiteral("fldAccountUseName")),
        catalog(QStringLiteral("FormCostCenterType"), tr("Tipos de Centro de Costo"),
                QStringLiteral("actCostCenterType"), QStringLiteral("pkyCostCenterType"),
                QStringLiteral("fldCostCenterTypeName")),
    };
}

// Forms of the client's administration that an installation brings along:
// records that the login and the administration forms browse, without a
// window of their own.
StandinCatalogDescription windowless(const QString& name, int type, const QString& title,
                                     const QString& table, const StandinCatalogDescription::Answers& columns = {})
{
    StandinCatalogDescription form = describe(name, title, type, table);
    form.columnRequests = columns;
    return form;
}

QList<StandinCatalogDescription> administrationForms()
{
    return {
        // One record of settings that the host waits for after every login.
        windowless(QStringLiteral("FormServerConfig"), NKComponentBase::Config, tr("Configuración del Servidor"),
                   QStringLiteral("srvServerConfig")),
        // The ways records travel to the forms, offered by the database
        // configuration's combos.
        windowless(QStringLiteral("FormTransmissionPolicy"), NKComponentBase::Parameter,
                   tr("Políticas de Transmisión"), QStringLiteral("dbaTransmissionPolicy")),
        // Administrator, supervisor and user, offered by the user form's type
        // combo.
        windowless(QStringLiteral("FormUserType"), NKComponentBase::Parameter, tr("Tipos de Usuario"),
                   QStringLiteral("accUserType")),
        // The forms the server knows, listed by the user form's access tab:
        // per form the module plug-in it belongs to, its type and its name.
        windowless(QStringLiteral("FormComponent"), NKComponentBase::Parameter, tr("Componentes"),
                   QStringLiteral("accComponent"),
                   {{QStringLiteral("FLDKey"), QStringLiteral("pkyComponent")},
                    {QStringLiteral("FLDModuleName"), QStringLiteral("fldModuleName")},
                    {QStringLiteral("FLDType"), QStringLiteral("fldType")},
                    {QStringLiteral("FLDName"), QStringLiteral("fldName")}}),
    };
}

} // namespace

StandinCatalogDescription StandinCatalogDescription::find(const QString& componentName)
{
    for (const StandinCatalogDescription& form : administrationForms() + outsideForms() + accountingForms()
                                                    + neighbourForms()) {
        if (form.componentName == componentName)
            return form;
    }
    return StandinCatalogDescription();
}
