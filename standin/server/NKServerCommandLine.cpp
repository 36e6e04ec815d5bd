/*
 * Turns the program's arguments into a mode, the server settings, the seed of a new database and a
 * user with a password. The options are declared first, then parsed by Qt, then checked one after
 * another, and the first unacceptable value ends the work with a translated message. Members are
 * filled as the checks pass, so after a false result they may hold a mix of new and default values
 * and must not be used.
 */
#include "NKServerCommandLine.h"

#include <QCommandLineParser>

namespace {

// The presence of the option decides, not its text: an option given with an empty value still wins
// over the variable. With neither, the result is empty.
QString optionOrEnvironment(const QCommandLineParser& parser, const QString& option, const char* variable)
{
    if (parser.isSet(option))
        return parser.value(option);
    return qEnvironmentVariable(variable);
}

} // namespace

bool NKServerCommandLine::parse(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(tr("Servidor de aplicaciones de prueba de Dolvan: guarda los datos en SQLite "
                                        "y habla el protocolo del cliente."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("database"), tr("Archivo SQLite de la base de datos."));
    // The last argument is the default that value() returns when the option is missing, so the
    // checks further down run on defaults and given values alike.
    const QCommandLineOption port({QStringLiteral("p"), QStringLiteral("port")}, tr("Puerto (6660)."),
                                  QStringLiteral("port"), QStringLiteral("6660"));
    const QCommandLineOption address(QStringLiteral("address"), tr("Dirección en que escucha (127.0.0.1)."),
                                     QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption updates(QStringLiteral("updates"), tr("Carpeta de las actualizaciones del cliente."),
                                     QStringLiteral("folder"));
    const QCommandLineOption record(QStringLiteral("record"),
                                    tr("Carpeta donde se guarda cada documento recibido, sin secretos."),
                                    QStringLiteral("folder"));
    const QCommandLineOption modules(QStringLiteral("modules"), tr("Carpeta de más archivos de módulo (*.sql)."),
                                     QStringLiteral("folder"));
    const QCommandLineOption create(QStringLiteral("create"), tr("Crea la base de datos y termina."));
    const QCommandLineOption demo(QStringLiteral("demo"), tr("Con --create: agrega los registros de demostración."));
    const QCommandLineOption company(QStringLiteral("company"), tr("Con --create: nombre de la empresa (Demo)."),
                                     QStringLiteral("name"), QStringLiteral("Demo"));
    const QCommandLineOption companyPassword(
        QStringLiteral("company-password"),
        tr("Con --create: contraseña de la empresa (o DOLVAN_COMPANY_PASSWORD; vacía si falta)."),
        QStringLiteral("password"));
    const QCommandLineOption admin(QStringLiteral("admin"), tr("Con --create: nombre del administrador (admin)."),
                                   QStringLiteral("login"), QStringLiteral("admin"));
    const QCommandLineOption adminPassword(QStringLiteral("admin-password"),
                                           tr("Con --create: contraseña del administrador (o DOLVAN_ADMIN_PASSWORD)."),
                                           QStringLiteral("password"));
    const QCommandLineOption setPassword(QStringLiteral("set-password"),
                                         tr("Cambia la contraseña del usuario (tomada de --password o "
                                            "DOLVAN_USER_PASSWORD) y termina."),
                                         QStringLiteral("login"));
    const QCommandLineOption password(QStringLiteral("password"), tr("Con --set-password: la nueva contraseña."),
                                      QStringLiteral("password"));
    const QCommandLineOption iterations(QStringLiteral("hash-iterations"),
                                        tr("Iteraciones PBKDF2 de las contraseñas nuevas (%1).")
                                            .arg(NKPasswordHasher::DefaultIterations),
                                        QStringLiteral("count"), QString::number(NKPasswordHasher::DefaultIterations));
    parser.addOptions({port, address, updates, record, modules, create, demo, company, companyPassword, admin,
                       adminPassword, setPassword, password, iterations});
    // Takes the first argument for the program's name. An unknown option or a missing option value
    // also prints a message and exits here, so such errors never reach `error`.
    parser.process(arguments);

    const QStringList positional = parser.positionalArguments();
    // No file and two files are both refused, so a stray word, such as a value whose option was
    // forgotten, is not silently ignored.
    if (positional.size() != 1) {
        *error = tr("indique un archivo de base de datos");
        return false;
    }
    m_settings.databasePath = positional.first();
    bool ok = false;
    const uint portNumber = parser.value(port).toUInt(&ok);
    // The upper bound keeps the cast to 16 bits exact: 65536 would turn into 0. Text and negative
    // numbers clear `ok`; 0 itself passes.
    if (!ok || portNumber > 65535) {
        *error = tr("el puerto '%1' no es válido").arg(parser.value(port));
        return false;
    }
    m_settings.port = static_cast<quint16>(portNumber);
    // Takes a literal IPv4 or IPv6 address; a host name such as localhost is not looked up and
    // fails.
    if (!m_settings.address.setAddress(parser.value(address))) {
        *error = tr("la dirección '%1' no es válida").arg(parser.value(address));
        return false;
    }
    m_settings.updatesFolder = parser.value(updates);
    m_settings.recordFolder = parser.value(record);
    // Keeps every --modules given, in order, while the options read with value() keep the last one
    // when repeated.
    m_settings.moduleFolders = parser.values(modules);
    m_settings.hashIterations = parser.value(iterations).toInt(&ok);
    // Text that is not a number clears `ok`, and a number below the hasher's minimum is refused as
    // well, so no weaker count gets into the settings.
    if (!ok || m_settings.hashIterations < NKPasswordHasher::MinimumIterations) {
        *error = tr("las iteraciones deben ser al menos %1").arg(NKPasswordHasher::MinimumIterations);
        return false;
    }

    // The seed and the user are read in every mode, so --demo without --create is accepted and
    // leaves the mode as it is.
    m_seed.demo = parser.isSet(demo);
    m_seed.companyName = parser.value(company);
    // names().first() gives the option's name as the parser knows it, so the text is written only
    // once, in the declaration.
    m_seed.companyPassword = optionOrEnvironment(parser, companyPassword.names().first(), "DOLVAN_COMPANY_PASSWORD");
    m_seed.administratorLogin = parser.value(admin);
    m_seed.administratorPassword = optionOrEnvironment(parser, adminPassword.names().first(), "DOLVAN_ADMIN_PASSWORD");
    m_user = parser.value(setPassword);
    m_userPassword = optionOrEnvironment(parser, password.names().first(), "DOLVAN_USER_PASSWORD");

    // With both refused here, the order of the tests that choose the mode below does not matter.
    // Neither option means serving.
    if (parser.isSet(create) && parser.isSet(setPassword)) {
        *error = tr("--create y --set-password no van juntos");
        return false;
    }
    m_mode = parser.isSet(create) ? Mode::Create : parser.isSet(setPassword) ? Mode::SetPassword : Mode::Serve;
    return true;
}
