-- Administration: users, their types, the forms of the client and the users'
-- rights on them. The server reads these tables at every login.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accUserType', 'Tipos de Usuario', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('accUserType', 'pkyUserType', 'Código', 'Código del tipo de usuario', 'FALSE', 'TINYINT', 'UNSIGNED', 'NULL', '', 1, ''),
    ('accUserType', 'fldName', 'Nombre', 'Nombre del tipo de usuario', 'FALSE', 'VARCHAR', '45', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accUser', 'Usuarios', 'fldLogin', 'fldLogin');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable, fldSecret)
VALUES
    ('accUser', 'pkyUser', 'Código', 'Código del usuario', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, '', 0),
    ('accUser', 'fldAlternativeKey', 'Código Alternativo', 'Código alternativo del usuario', 'TRUE', 'VARCHAR', '64', '''''', '', 3, '', 1),
    ('accUser', 'fldLogin', 'Nombre', 'Nombre con el que el usuario ingresa', 'FALSE', 'VARCHAR', '30', '''''', '', 3, '', 0),
    ('accUser', 'codType', 'Tipo', 'Tipo de usuario', 'FALSE', 'TINYINT', 'UNSIGNED', '3', '', 2, 'accUserType', 0),
    ('accUser', 'codWarehouse', 'Almacén', 'Almacén del usuario', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '', 0),
    ('accUser', 'codSalesPlace', 'Local', 'Local de ventas del usuario', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '', 0),
    ('accUser', 'codPriceList', 'Lista de Precios', 'Lista de precios del usuario', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '', 0),
    ('accUser', 'codSeller', 'Vendedor', 'Vendedor que representa el usuario', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '', 0),
    ('accUser', 'codPettyCash', 'Caja', 'Caja chica del usuario', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, '', 0);

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accComponent', 'Componentes', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('accComponent', 'pkyComponent', 'Código', 'Código del componente', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('accComponent', 'fldName', 'Nombre', 'Nombre del componente', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accComponent', 'fldModuleName', 'Módulo', 'Módulo al que pertenece', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accComponent', 'fldType', 'Tipo', 'Tipo de componente', 'FALSE', 'TINYINT', '', '2', '', 4, ''),
    ('accComponent', 'fldTable', 'Tabla', 'Tabla del componente', 'TRUE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accComponent', 'fldMasterComponent', 'Maestro', 'Componente maestro de un detalle', 'TRUE', 'VARCHAR', '60', '''''', '', 3, '');

-- One record per user and form with the three rights; the user form reads
-- and writes them by position: 2 the form, 3 read, 4 write, 5 disable.
-- Users of type 3 see only their own rights.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldRowFilter)
VALUES ('accAccessComponent', 'Accesos X Componente', 'codComponent', 'codComponent',
        'codUser = dolvan_user() OR dolvan_user_type() < 3');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('accAccessComponent', 'pkyAccessComponent', 'Código', 'Código del acceso', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('accAccessComponent', 'codUser', 'Usuario', 'Usuario que recibe el acceso', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accUser'),
    ('accAccessComponent', 'codComponent', 'Componente', 'Componente al que se accede', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accComponent'),
    ('accAccessComponent', 'fldRead', 'Lectura', 'Puede leer', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('accAccessComponent', 'fldWrite', 'Escritura', 'Puede escribir', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('accAccessComponent', 'fldDisable', 'Deshabilitación', 'Puede anular', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('accAccessComponent', 'fldReadOnlyFields', 'Campos de Solo Lectura', 'Campos que el usuario solo puede leer', 'TRUE', 'VARCHAR', '255', '''''', '', 3, '');

-- The tables outside a form's own chain of masters and details that the
-- form reads to do its work (rates, companies, stock, a configuration:
-- fldWrite 0), and those whose records it generates within its own save
-- (fldWrite 1: its entry, stock movement, receivable, ledger record; a
-- table it also reads takes both rows). A table the form needs only some
-- columns of names them in fldColumns (a seller's flags among the people):
-- read with its key and display columns, never its secrets. A table of
-- whose records the save changes only some columns, generating none (a
-- bank account's balance, a contract's billed marks), names them in
-- fldColumns of its fldWrite row, and fldRelative when the save moves them
-- only by an amount (fldBalance + 12.5), never sets them. A user who may
-- read the form reads the first; one who may write it writes the second in
-- the same request as the form's own records, never through their own
-- forms. Each module declares them for its own forms.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accComponentTable', 'Tablas X Componente', 'fldTable', 'fldTable');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('accComponentTable', 'pkyComponentTable', 'Código', 'Código de la tabla del componente', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('accComponentTable', 'fldComponent', 'Componente', 'Componente que usa la tabla', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accComponentTable', 'fldTable', 'Tabla', 'Tabla que el componente lee', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accComponentTable', 'fldWrite', 'Escritura', 'El componente genera registros de la tabla al grabar', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('accComponentTable', 'fldColumns', 'Columnas', 'Columnas que el componente lee o cambia (vacío: toda la tabla)', 'TRUE', 'VARCHAR', '500', '''''', '', 3, ''),
    ('accComponentTable', 'fldRelative', 'Relativo', 'Cambia las columnas solo sumando o restando a lo guardado', 'FALSE', 'TINYINT', '', '0', '', 12, '');

-- What moves a balance that a document's save changes only relatively
-- (fldRelative): the column fldColumn of the records of fldTable moves by
-- what the records of fldSource move it, each naming its record in fldLink
-- (a bank account's balance, by its bank movements). fldAmount is the SQL
-- that gives what one such record in force moves it by, in the balance's
-- terms, over the moving record as S and the moved one as B. Within a
-- document's save such a balance moves only by what the request's writes
-- of those records change in what they move: an insert what it moves, an
-- annulment or a deletion back what the stored record moved, a change the
-- difference. A relative column that nothing declared moves is never moved
-- on a document's behalf.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('accBalanceSource', 'Movimientos de Saldos', 'fldTable', 'fldTable');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('accBalanceSource', 'pkyBalanceSource', 'Código', 'Código del movimiento de saldo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('accBalanceSource', 'fldTable', 'Tabla', 'Tabla del saldo', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accBalanceSource', 'fldColumn', 'Columna', 'Columna del saldo', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accBalanceSource', 'fldSource', 'Origen', 'Tabla de los registros que mueven el saldo', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accBalanceSource', 'fldLink', 'Enlace', 'Columna del origen que nombra el registro del saldo', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('accBalanceSource', 'fldAmount', 'Monto', 'Lo que mueve un registro vigente del origen (S) el saldo (B)', 'FALSE', 'VARCHAR', '1000', '''''', '', 3, '');

-- The records that documents generate in other forms' tables, each with
-- the tables its save writes, for the modules to declare by name what
-- their documents generate. An entry writes its lines and the month's next
-- number, and its document reads the accounts (and the structure of their
-- codes), cost centres and months it books to; its lines' cost-centre
-- shares are their own record, for the documents whose entries carry them.
-- A stock movement posts the consolidated stock and the batches, which its
-- document reads; a bank movement, the account's balance; a petty-cash
-- movement, the box's. A document that generates a movement reads the
-- concepts of its type, to say before the save which one is missing. The
-- forms of the generated records read nothing more than the keys and names
-- of what they read for themselves: what they need within the document's
-- save, the document reads. What else of those tables a
-- document reads (a balance it checks, the stock it takes) each module
-- declares for its own.
CREATE VIEW accGeneratedRecord AS
SELECT column1 AS fldRecord, column2 AS fldTable, 1 AS fldWrite
FROM (VALUES ('entry', 'actAccountEntry'), ('entry', 'actAccountEntryDetail'), ('entry', 'actFiscalMonth'),
             ('entry shares', 'actAccountEntryDetailCC'),
             ('stock movement', 'invItemMovement'), ('stock movement', 'invItemMovementDetail'),
             ('stock movement', 'invItemMovementDetailBatch'), ('stock movement', 'invItemBatch'),
             ('stock movement', 'invItemMovementConsolidated'),
             ('payable', 'payAccountsPayable'), ('payable', 'payAccountsPayableDetail'),
             ('receivable', 'colAccountsReceivable'),
             ('payment', 'payPayment'), ('payment', 'payPaymentDetail'),
             ('bank movement', 'tryBankMovement'), ('bank movement', 'tryBankDetail'),
             ('check', 'tryCheck'),
             ('petty-cash movement', 'ptcPettyCashMovement'), ('petty-cash movement', 'ptcPettyCashDetail'),
             ('purchase invoice', 'txsPurchasesLedger'))
UNION ALL
SELECT column1, column2, 0
FROM (VALUES ('entry', 'actAccount'), ('entry', 'actAccountStructure'), ('entry', 'actAccountCostCenterType'),
             ('entry', 'actCostCenter'), ('entry', 'actFiscalMonth'), ('stock movement', 'invItemMovementTypeConcept'),
             ('stock movement', 'invItemMovementConsolidated'), ('stock movement', 'invItemBatch'),
             ('petty-cash movement', 'ptcPettyCashMovementTypeConcept'),
             ('bank movement', 'tryBankMovementTypeConcept'));

-- The forms of this module. fldType is the component type (0 configuration,
-- 1 tool, 2 register, 3 transaction, 4 process, 5 parameter, 6 detail);
-- a detail form names its master form.
-- Messages: one record per message to a group, read by position (0 the
-- key, 1 the sender, 5 the date, 6 the time); its columns are also those of
-- the record a scheduled message creates. A user reads the messages he sent
-- and those sent to a group he belongs to or to his own group (the private
-- group named after his login); nobody else's.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldRowFilter)
VALUES ('comMessage', 'Mensajes', 'fldSubject', 'fldSubject',
        'codFromUser = dolvan_user()
         OR codToGroup IN (SELECT codGroup FROM accUserGroup WHERE codUser = dolvan_user())
         OR codToGroup IN (SELECT pkyGroup FROM accGroup WHERE fldPrivate = 1
                           AND fldName = (SELECT fldLogin FROM accUser WHERE pkyUser = dolvan_user()))');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('comMessage', 'pkyMessage', 'Código', 'Código del mensaje', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('comMessage', 'codFromUser', 'De Usuario', 'Usuario que envía el mensaje', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accUser'),
    ('comMessage', 'codToGroup', 'A Grupo', 'Grupo al que va el mensaje', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accGroup'),
    ('comMessage', 'fldSubject', 'Asunto', 'Asunto del mensaje', 'FALSE', 'VARCHAR', '50', '''''', 'SPACE', 3, ''),
    ('comMessage', 'fldRead', 'Leído', 'Leído por todo el grupo', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('comMessage', 'fldDate', 'Fecha', 'Fecha en que se escribió', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('comMessage', 'fldTime', 'Hora', 'Hora en que se escribió', 'FALSE', 'TIME', '', 'NULL', '', 13, ''),
    ('comMessage', 'txtContents', 'Contenido', 'Texto del mensaje', 'TRUE', 'TEXT', '2000', '''''', '', 5, '');

-- The recipients of a message, one row per user with his read flag, read by
-- position (1 the message, 2 the user, 3 read). A user sees the rows of the
-- messages he may read.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldRowFilter)
VALUES ('comMessageUser', 'Usuarios Destinatarios', 'codUser', 'codUser',
        'codMessage IN (SELECT pkyMessage FROM comMessage)');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('comMessageUser', 'pkyMessageUser', 'Código', 'Código del destinatario', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('comMessageUser', 'codMessage', 'Mensaje', 'Mensaje recibido', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'comMessage'),
    ('comMessageUser', 'codUser', 'Usuario', 'Usuario que recibe el mensaje', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accUser'),
    ('comMessageUser', 'fldRead', 'Leído', 'El usuario leyó el mensaje', 'FALSE', 'TINYINT', '', '0', '', 12, '');

-- Tasks the server runs for a user and a group at a calendar pattern: 0 is
-- every year, month, day of the month or day of the week, 24 every hour and
-- 60 every minute. The planner's Schedule messages add them.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('srvTaskScheduler', 'Tareas', 'fldID', 'fldRequestDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('srvTaskScheduler', 'pkyTaskScheduler', 'Código', 'Código de la tarea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('srvTaskScheduler', 'codSourceUser', 'Usuario', 'Usuario que programó la tarea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accUser'),
    ('srvTaskScheduler', 'codTargetGroup', 'A Grupo', 'Grupo para el que es la tarea', 'TRUE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'accGroup'),
    ('srvTaskScheduler', 'fldYear', 'Año', 'Año (0 todos)', 'FALSE', 'SMALLINT', 'UNSIGNED', '0', '', 4, ''),
    ('srvTaskScheduler', 'fldMonth', 'Mes', 'Mes (0 todos)', 'FALSE', 'TINYINT', 'UNSIGNED', '0', '', 4, ''),
    ('srvTaskScheduler', 'fldDay', 'Día', 'Día del mes (0 todos)', 'FALSE', 'TINYINT', 'UNSIGNED', '0', '', 4, ''),
    ('srvTaskScheduler', 'fldWeekDay', 'Día de la semana', 'Día de la semana (0 todos)', 'FALSE', 'TINYINT', 'UNSIGNED', '0', '', 4, ''),
    ('srvTaskScheduler', 'fldHour', 'Hora', 'Hora (24 todas)', 'FALSE', 'TINYINT', 'UNSIGNED', '0', '', 4, ''),
    ('srvTaskScheduler', 'fldMinute', 'Minuto', 'Minuto (60 todos)', 'FALSE', 'TINYINT', 'UNSIGNED', '0', '', 4, ''),
    ('srvTaskScheduler', 'fldPeriod', 'Periodo', 'Periodo en días', 'FALSE', 'SMALLINT', 'UNSIGNED', '0', '', 4, ''),
    ('srvTaskScheduler', 'fldID', 'ID', 'Identificador que le dio quien la programó', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('srvTaskScheduler', 'fldRequestDate', 'Fecha de Solicitud', 'Fecha en que se pidió', 'TRUE', 'DATE', '', 'NULL', '', 8, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormUserType', 'ModuleAdministration', 5, 'accUserType', ''),
    ('FormComponent', 'ModuleAdministration', 5, 'accComponent', ''),
    ('FormUser', 'ModuleAdministration', 2, 'accUser', ''),
    ('FormAccessComponent', 'ModuleAdministration', 6, 'accAccessComponent', 'FormUser'),
    ('FormMessage', 'ModuleAdministration', 3, 'comMessage', ''),
    ('FormMessageUser', 'ModuleAdministration', 6, 'comMessageUser', 'FormMessage'),
    ('FormTaskScheduler', 'ModuleAdministration', 2, 'srvTaskScheduler', '');

-- A user is given his forms and a private group of his own; a message reads
-- the groups it is sent to.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormUser', 'accComponent', 0), ('FormUser', 'accGroup', 0), ('FormUser', 'accGroup', 1),
       ('FormMessage', 'accGroup', 0);

-- The login answer's count of the user's unread messages.
INSERT INTO sysLoginQuery (fldElement, fldKind, fldQuery)
VALUES ('UnreadMessages', 'value',
        'SELECT COUNT(*) FROM main.comMessageUser AS R JOIN main.comMessage AS M ON M.pkyMessage = R.codMessage
         WHERE R.codUser = :userKey AND R.fldRead = 0 AND M.sysEnabled = 1');

-- What the server refuses whatever the request: dolvan_user() and
-- dolvan_user_type() give the user of the request being run (0 for the
-- server's own work, which these rules leave alone).
--
-- Who may do what is changed by administrators and supervisors alone, and
-- nobody gives a user a type above his own.
CREATE TRIGGER accAccessComponentInsertRights BEFORE INSERT ON accAccessComponent
WHEN dolvan_user_type() >= 3
BEGIN SELECT RAISE(ABORT, 'solo un administrador o un supervisor cambia los accesos'); END;
CREATE TRIGGER accAccessComponentUpdateRights BEFORE UPDATE ON accAccessComponent
WHEN dolvan_user_type() >= 3
BEGIN SELECT RAISE(ABORT, 'solo un administrador o un supervisor cambia los accesos'); END;
CREATE TRIGGER accAccessComponentDeleteRights BEFORE DELETE ON accAccessComponent
WHEN dolvan_user_type() >= 3
BEGIN SELECT RAISE(ABORT, 'solo un administrador o un supervisor cambia los accesos'); END;
CREATE TRIGGER accUserInsertRights BEFORE INSERT ON accUser
WHEN dolvan_user_type() >= 3 OR NEW.codType < dolvan_user_type()
BEGIN SELECT RAISE(ABORT, 'no puede crear usuarios de ese tipo'); END;
CREATE TRIGGER accUserUpdateRights BEFORE UPDATE OF codType, fldLogin ON accUser
WHEN dolvan_user_type() >= 3 OR NEW.codType < dolvan_user_type() OR OLD.codType < dolvan_user_type()
BEGIN SELECT RAISE(ABORT, 'no puede cambiar el nombre ni el tipo de ese usuario'); END;
CREATE TRIGGER accUserDeleteRights BEFORE DELETE ON accUser
WHEN dolvan_user_type() >= 3 OR OLD.codType < dolvan_user_type()
BEGIN SELECT RAISE(ABORT, 'no puede borrar ese usuario'); END;

-- A message goes out in its sender's name and is never changed afterwards;
-- only the read flags change, each recipient's by that recipient.
CREATE TRIGGER comMessageSender BEFORE INSERT ON comMessage
WHEN dolvan_user() <> 0 AND NEW.codFromUser IS NOT dolvan_user()
BEGIN SELECT RAISE(ABORT, 'solo puede enviar mensajes a su propio nombre'); END;
CREATE TRIGGER comMessageSent BEFORE UPDATE OF codFromUser, codToGroup, fldSubject, fldDate, fldTime, txtContents
ON comMessage
WHEN dolvan_user() <> 0
BEGIN SELECT RAISE(ABORT, 'un mensaje enviado no se modifica'); END;
CREATE TRIGGER comMessageUserReader BEFORE UPDATE OF codMessage, codUser, fldRead ON comMessageUser
WHEN dolvan_user() <> 0 AND OLD.codUser IS NOT dolvan_user()
BEGIN SELECT RAISE(ABORT, 'solo puede marcar como leídos sus propios mensajes'); END;
-- The last recipient to read a message marks it read by the whole group,
-- whether or not he may write messages.
CREATE TRIGGER comMessageUserGroupRead AFTER UPDATE OF fldRead ON comMessageUser
WHEN NEW.fldRead = 1
     AND NOT EXISTS (SELECT 1 FROM comMessageUser WHERE codMessage = NEW.codMessage AND fldRead = 0)
BEGIN UPDATE comMessage SET fldRead = 1 WHERE pkyMessage = NEW.codMessage AND fldRead = 0; END;

-- The tasks of user 1 belong to user 1 alone, and users of type 3 handle
-- only their own tasks.
CREATE TRIGGER srvTaskSchedulerUpdateOwner BEFORE UPDATE ON srvTaskScheduler
WHEN dolvan_user() <> 0
     AND ((OLD.codSourceUser = 1 AND dolvan_user() <> 1)
          OR (dolvan_user_type() >= 3 AND OLD.codSourceUser IS NOT dolvan_user())
          OR NEW.codSourceUser IS NOT OLD.codSourceUser)
BEGIN SELECT RAISE(ABORT, 'la tarea es de otro usuario'); END;
CREATE TRIGGER srvTaskSchedulerDeleteOwner BEFORE DELETE ON srvTaskScheduler
WHEN dolvan_user() <> 0
     AND ((OLD.codSourceUser = 1 AND dolvan_user() <> 1)
          OR (dolvan_user_type() >= 3 AND OLD.codSourceUser IS NOT dolvan_user()))
BEGIN SELECT RAISE(ABORT, 'la tarea es de otro usuario'); END;

INSERT INTO accUserType (pkyUserType, fldName)
VALUES (1, 'Administrador'), (2, 'Supervisor'), (3, 'Usuario');

-- The database and transmission configuration (FormDatabaseConfig): one
-- record with, per kind of form, how its records travel (a key of
-- dbaTransmissionPolicy) and whether its use is announced to the server.
-- The client reads the columns by position: the key, the seven policies and
-- the seven flags, each group in the order Config, Tool, Register,
-- Transaction, Process, Parameter, Detail.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('dbaDatabaseConfig', 'Configuración BD', 'pkyDatabaseConfig', 'pkyDatabaseConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('dbaDatabaseConfig', 'pkyDatabaseConfig', 'Código', 'Código de la configuración', 'FALSE', 'TINYINT', 'UNSIGNED', 'NULL', '', 1, ''),
    ('dbaDatabaseConfig', 'codConfigTransmissionPolicy', 'Configuración', 'Política de los componentes de configuración', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codToolTransmissionPolicy', 'Herramienta', 'Política de las herramientas', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codRegisterTransmissionPolicy', 'Registro', 'Política de los registros', 'FALSE', 'TINYINT', 'UNSIGNED', '2', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codTransactionTransmissionPolicy', 'Transacción', 'Política de las transacciones', 'FALSE', 'TINYINT', 'UNSIGNED', '2', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codProcessTransmissionPolicy', 'Proceso', 'Política de los procesos', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codParameterTransmissionPolicy', 'Parámetro', 'Política de los parámetros', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'codDetailTransmissionPolicy', 'Detalle', 'Política de los detalles', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 2, 'dbaTransmissionPolicy'),
    ('dbaDatabaseConfig', 'fldConfigRealtime', 'Configuración en Tiempo Real', 'Se avisa al servidor del uso de las configuraciones', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldToolRealtime', 'Herramienta en Tiempo Real', 'Se avisa al servidor del uso de las herramientas', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldRegisterRealtime', 'Registro en Tiempo Real', 'Se avisa al servidor del uso de los registros', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldTransactionRealtime', 'Transacción en Tiempo Real', 'Se avisa al servidor del uso de las transacciones', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldProcessRealtime', 'Proceso en Tiempo Real', 'Se avisa al servidor del uso de los procesos', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldParameterRealtime', 'Parámetro en Tiempo Real', 'Se avisa al servidor del uso de los parámetros', 'FALSE', 'TINYINT', '', '0', '', 12, ''),
    ('dbaDatabaseConfig', 'fldDetailRealtime', 'Detalle en Tiempo Real', 'Se avisa al servidor del uso de los detalles', 'FALSE', 'TINYINT', '', '0', '', 12, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES ('FormDatabaseConfig', 'ModuleAdministration', 0, 'dbaDatabaseConfig', '');

INSERT INTO dbaDatabaseConfig (pkyDatabaseConfig, codConfigTransmissionPolicy, codToolTransmissionPolicy,
    codRegisterTransmissionPolicy, codTransactionTransmissionPolicy, codProcessTransmissionPolicy,
    codParameterTransmissionPolicy, codDetailTransmissionPolicy, fldConfigRealtime, fldToolRealtime,
    fldRegisterRealtime, fldTransactionRealtime, fldProcessRealtime, fldParameterRealtime, fldDetailRealtime)
VALUES (1, 1, 1, 2, 2, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0);
