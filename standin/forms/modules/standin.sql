-- Tables of the stand-in forms that only tests load: countries, the people
-- who live in them and their telephones. A test's server applies this
-- folder after the built-in modules.

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldInputWhenForeignFields)
VALUES ('stnCountry', 'Países', 'fldName', 'fldName', 'fldCode');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnCountry', 'pkyCountry', 'Código', 'Código del país', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnCountry', 'fldName', 'Nombre', 'Nombre del país', 'FALSE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('stnCountry', 'fldCode', 'Sigla', 'Sigla del país', 'FALSE', 'VARCHAR', '3', '''''', '[A-Z]*', 2, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnPerson', 'Personas', 'fldName', 'fldName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnPerson', 'pkyPerson', 'Código', 'Código de la persona', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnPerson', 'fldName', 'Nombre', 'Nombre completo', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, ''),
    ('stnPerson', 'codCountry', 'País', 'País de residencia', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'stnCountry'),
    ('stnPerson', 'fldBirth', 'Nacimiento', 'Fecha de nacimiento', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('stnPerson', 'fldNotes', 'Notas', 'Observaciones', 'TRUE', 'TEXT', '200', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnPersonPhone', 'Teléfonos', 'fldNumber', 'fldNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnPersonPhone', 'pkyPersonPhone', 'Código', 'Código del teléfono', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnPersonPhone', 'codPerson', 'Persona', 'Persona del teléfono', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'stnPerson'),
    ('stnPersonPhone', 'fldNumber', 'Número', 'Número de teléfono', 'FALSE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('stnPersonPhone', 'fldKind', 'Tipo', 'Casa, trabajo o móvil', 'TRUE', 'VARCHAR', '12', '''''', '', 3, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormStandinCountry', 'ModuleStandin', 5, 'stnCountry', ''),
    ('FormStandinPerson', 'ModuleStandin', 2, 'stnPerson', ''),
    ('FormStandinPersonPhone', 'ModuleStandin', 6, 'stnPersonPhone', 'FormStandinPerson');

INSERT INTO stnCountry (pkyCountry, fldName, fldCode)
VALUES (1, 'Chile', 'CL'), (2, 'Perú', 'PE'), (3, 'Argentina', 'AR');

INSERT INTO stnPerson (pkyPerson, fldName, codCountry, fldBirth, fldNotes)
VALUES
    (1, 'Ana O''Brien', 1, '1980-04-02', 'Cliente desde 1999'),
    (2, 'Luis Pérez', 2, '1975-11-30', ''),
    (3, 'Marta Núñez', 1, NULL, 'Prefiere el correo'),
    (4, 'Jorge Díaz', 3, '1990-01-15', ''),
    (5, 'Rosa Tapia', 1, '1968-07-21', 'Ñandú & compañía <SA>');

INSERT INTO stnPersonPhone (pkyPersonPhone, codPerson, fldNumber, fldKind)
VALUES (1, 1, '+56 2 2345 6789', 'Casa'), (2, 1, '+56 9 8765 4321', 'Móvil'), (3, 2, '+51 1 234 5678', 'Trabajo');

-- Invoices to people and their lines, saved together in one request.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnInvoice', 'Facturas', 'fldNumber', 'fldNumber');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnInvoice', 'pkyInvoice', 'Código', 'Código de la factura', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnInvoice', 'fldNumber', 'Número', 'Número de la factura', 'FALSE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('stnInvoice', 'codPerson', 'Cliente', 'Persona a quien se factura', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'stnPerson'),
    ('stnInvoice', 'fldDate', 'Fecha', 'Fecha de la factura', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('stnInvoice', 'fldTotal', 'Total', 'Importe total', 'FALSE', 'DECIMAL', '12,2', '0', '', 4, ''),
    ('stnInvoice', 'fldNotes', 'Notas', 'Observaciones', 'TRUE', 'TEXT', '200', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('stnInvoiceLine', 'Líneas', 'fldDescription', 'fldDescription');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('stnInvoiceLine', 'pkyInvoiceLine', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('stnInvoiceLine', 'codInvoice', 'Factura', 'Factura de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'stnInvoice'),
    ('stnInvoiceLine', 'fldDescription', 'Descripción', 'Lo que se factura', 'FALSE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('stnInvoiceLine', 'fldQuantity', 'Cantidad', 'Unidades', 'FALSE', 'INTEGER', 'UNSIGNED', '1', '', 6, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormStandinInvoice', 'ModuleStandin', 3, 'stnInvoice', ''),
    ('FormStandinInvoiceLine', 'ModuleStandin', 6, 'stnInvoiceLine', 'FormStandinInvoice');

INSERT INTO stnInvoice (pkyInvoice, fldNumber, codPerson, fldDate, fldTotal, fldNotes)
VALUES (1, 'F-0001', 2, '2024-01-10', 80.00, '');

INSERT INTO stnInvoiceLine (pkyInvoiceLine, codInvoice, fldDescription, fldQuantity)
VALUES (1, 1, 'Tornillos', 40), (2, 1, 'Tuercas', 40);
