-- Payroll: the monthly salary payroll with one line per employee, the
-- fixed discounts and contributions it owes, and the links to the payables
-- its closing generated. The forms read these tables by column position:
-- the columns stand in the order they rely on.

-- The seniority percent by whole years of service (the key), answered as
-- "Percent" by the stand-in FormSeniorityBonus.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSeniorityBonus', 'Bono de Antigüedad', 'fldPercent', 'pkySeniorityBonus');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSeniorityBonus', 'pkySeniorityBonus', 'Años', 'Años de servicio', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSeniorityBonus', 'fldPercent', 'Porcentaje', 'Porcentaje de tres salarios mínimos', 'FALSE', 'DECIMAL', '6,2', '0', '', 6, '');

-- The payroll: closed at column 4; the six settings copied in when its
-- employees were loaded at the end.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryPayroll', 'Planilla de Sueldos', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryPayroll', 'pkySalaryPayroll', 'Código', 'Código de la planilla', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryPayroll', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldPeriod', 'Periodo', 'Mes que paga la planilla', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSalaryPayroll', 'fldDate', 'Fecha', 'Último día del mes', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSalaryPayroll', 'fldClosed', 'Cerrada', 'La planilla está cerrada y contabilizada', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsSalaryPayroll', 'fldPreviousDate', 'Fecha Mes Anterior', 'Último día del mes anterior', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsSalaryPayroll', 'codCompanyBranch', 'Sucursal', 'Sucursal de los empleados', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('hrsSalaryPayroll', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la fecha', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('hrsSalaryPayroll', 'codAccountEntry', 'Asiento', 'Asiento de la planilla', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actAccountEntry'),
    ('hrsSalaryPayroll', 'txtDescription', 'Glosa', 'Glosa de la planilla', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('hrsSalaryPayroll', 'fldMinimumWage', 'Salario Mínimo', 'Salario mínimo', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldTaxableWage', 'Renta Imponible', 'Mínimo no imponible', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldManWorkingHours', 'Horas Hombre', 'Horas del periodo de trabajo para hombre', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldManWorkingDays', 'Días Hombre', 'Días del periodo de trabajo para hombre', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldWomanWorkingHours', 'Horas Mujer', 'Horas del periodo de trabajo para mujer', 'TRUE', 'VARCHAR', '20', '''''', '', 3, ''),
    ('hrsSalaryPayroll', 'fldWomanWorkingDays', 'Días Mujer', 'Días del periodo de trabajo para mujer', 'TRUE', 'VARCHAR', '20', '''''', '', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryPayrollDetail', 'Detalle de Planilla de Sueldos', 'pkySalaryPayrollDetail', 'pkySalaryPayrollDetail');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryPayrollDetail', 'pkySalaryPayrollDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryPayrollDetail', 'codSalaryPayroll', 'Planilla', 'Planilla de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsSalaryPayroll'),
    ('hrsSalaryPayrollDetail', 'codEmployee', 'Empleado', 'Empleado de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsSalaryPayrollDetail', 'codCity', 'Ciudad', 'Ciudad del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCity'),
    ('hrsSalaryPayrollDetail', 'codCompanyBranch', 'Sucursal', 'Sucursal del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('hrsSalaryPayrollDetail', 'codJob', 'Cargo', 'Cargo del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsJob'),
    ('hrsSalaryPayrollDetail', 'fldHealthFund', 'Caja de Salud', 'Caja de salud del empleado', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsSalaryPayrollDetail', 'fldDocumentNumber', 'C.I.', 'Documento de identidad', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsSalaryPayrollDetail', 'fldMonthsOfService', 'Meses', 'Meses de servicio', 'TRUE', 'INTEGER', '', '0', '', 4, ''),
    ('hrsSalaryPayrollDetail', 'fldHiringDate', 'Ingreso', 'Fecha de ingreso', 'TRUE', 'VARCHAR', '10', '''''', '', 3, ''),
    ('hrsSalaryPayrollDetail', 'codMaritalStatus', 'Estado Civil', 'Estado civil del empleado', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnMaritalStatus'),
    ('hrsSalaryPayrollDetail', 'fldTaxesForm', 'Form. RC IVA', 'IVA declarado en el formulario', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsSalaryPayrollDetail', 'fldWorkedDays', 'Días Trab.', 'Días trabajados', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldVacation', 'Vacación', 'Días de vacación', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldAbsences', 'Faltas', 'Días de falta', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSundayAbsences', 'Dom. Faltas', 'Domingos de falta', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSick', 'Baja Médica', 'Días de baja médica', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldOther', 'Otros', 'Otros días', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldBasicSalary', 'Haber Básico', 'Haber básico mensual', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldExtraHours', 'Hrs. Extra', 'Horas extra', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldExtraHoursPay', 'Pago Hrs. Extra', 'Pago de las horas extra', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldChargeHours', 'Hrs. Recargo', 'Horas de recargo', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldChargeHoursPay', 'Pago Recargo', 'Pago de las horas de recargo', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSundayHours', 'Hrs. Dominicales', 'Horas dominicales', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSundayHoursPay', 'Pago Dominicales', 'Pago de las horas dominicales', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldExtraordinaryHours', 'Hrs. Extraord.', 'Horas extraordinarias', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldExtraordinaryHoursPay', 'Pago Extraord.', 'Pago de las horas extraordinarias', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldHolidayHours', 'Hrs. Feriado', 'Horas en feriado', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldHolidayHoursPay', 'Pago Feriado', 'Pago de las horas en feriado', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldBonuses', 'Bonos', 'Bonos del mes', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSeniorityBonus', 'Bono Antigüedad', 'Bono de antigüedad', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldTotalEarned', 'Total Ganado', 'Total ganado', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldContributions', 'Aportes', 'Aportes laborales', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldDiscounts', 'Descuentos', 'Otros descuentos', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldAbsenceDiscount', 'Desc. Faltas', 'Descuento por faltas', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldSolidarity', 'Aporte Solidario', 'Aporte nacional solidario', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldVATBroughtForward', 'Saldo RC IVA Ant.', 'Saldo de crédito fiscal del mes anterior', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldVATUpdate', 'Actualización', 'Actualización del saldo', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldVATCarriedForward', 'Saldo RC IVA', 'Saldo de crédito fiscal para el mes siguiente', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldVATWithheld', 'RC IVA', 'RC IVA retenido', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, ''),
    ('hrsSalaryPayrollDetail', 'fldNetPay', 'Líquido Pagable', 'Líquido pagable', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, '');

-- The fixed discounts and contributions a closed payroll owes: the concept
-- key is "<payment concept>-<company>".
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryPayrollFixedDiscounts', 'Descuentos Fijos de Planilla', 'fldConcept', 'fldConcept');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryPayrollFixedDiscounts', 'pkySalaryPayrollFixedDiscounts', 'Código', 'Código del descuento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryPayrollFixedDiscounts', 'codSalaryPayroll', 'Planilla', 'Planilla del descuento', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsSalaryPayroll'),
    ('hrsSalaryPayrollFixedDiscounts', 'codEmployee', 'Empleado', 'Empleado del descuento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsSalaryPayrollFixedDiscounts', 'fldConcept', 'Concepto', 'Concepto y empresa del descuento', 'TRUE', 'VARCHAR', '40', '''''', '', 3, ''),
    ('hrsSalaryPayrollFixedDiscounts', 'fldAmount', 'Monto', 'Monto del descuento', 'TRUE', 'DECIMAL', '16,2', '0', '', 6, '');

-- The payables a closed payroll generated, one link each.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsSalaryPayrollAccountsPayable', 'Cuentas por Pagar de Planilla', 'codAccountsPayable', 'codAccountsPayable');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsSalaryPayrollAccountsPayable', 'pkySalaryPayrollAccountsPayable', 'Código', 'Código del vínculo', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsSalaryPayrollAccountsPayable', 'codSalaryPayroll', 'Planilla', 'Planilla que generó la cuenta', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsSalaryPayroll'),
    ('hrsSalaryPayrollAccountsPayable', 'codAccountsPayable', 'Cuenta por Pagar', 'Cuenta por pagar generada', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayable');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormSalaryPayroll', 'ModuleHumanResources', 3, 'hrsSalaryPayroll', ''),
    ('FormSalaryPayrollDetail', 'ModuleHumanResources', 6, 'hrsSalaryPayrollDetail', 'FormSalaryPayroll'),
    ('FormSalaryPayrollFixedDiscounts', 'ModuleHumanResources', 6, 'hrsSalaryPayrollFixedDiscounts', 'FormSalaryPayroll'),
    ('FormSalaryPayrollAccountsPayable', 'ModuleHumanResources', 6, 'hrsSalaryPayrollAccountsPayable', 'FormSalaryPayroll'),
    ('FormSeniorityBonus', 'ModuleHumanResources', 5, 'hrsSeniorityBonus', '');

-- The entries the payrolls generate are of their own type.
INSERT OR IGNORE INTO actAccountEntryType (pkyAccountEntryType, fldAccountEntryTypeName) VALUES (2, 'Planilla de sueldos');
