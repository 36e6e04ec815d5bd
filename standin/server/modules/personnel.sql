-- Personnel: the human-resources configuration, the employee movements that
-- keep each employee's person record up to date, and the monthly sheets of
-- worked time, vacations and overtime with their lines. The forms read these
-- tables by column position: the columns stand in the order they rely on.

-- Forms outside the client that the personnel forms name (stand-ins of the
-- catalogue). The kinds of movement mean something to the client: 1 a
-- hiring, 2 a dismissal, 3 a change of branch, job or salary. The payroll
-- concepts 1 to 5 choose how a contribution is computed.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsEmployeeMovementType', 'Tipos de Movimiento de Empleado', 'fldEmployeeMovementTypeName', 'fldEmployeeMovementTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsEmployeeMovementType', 'pkyEmployeeMovementType', 'Código', 'Código del tipo de movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsEmployeeMovementType', 'fldEmployeeMovementTypeName', 'Nombre', 'Nombre del tipo de movimiento', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO hrsEmployeeMovementType (pkyEmployeeMovementType, fldEmployeeMovementTypeName)
VALUES (1, 'Alta'), (2, 'Baja'), (3, 'Transferencia');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsVacationType', 'Tipos de Vacación', 'fldVacationTypeName', 'fldVacationTypeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsVacationType', 'pkyVacationType', 'Código', 'Código del tipo de vacación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsVacationType', 'fldVacationTypeName', 'Nombre', 'Nombre del tipo de vacación', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsVacationTime', 'Tiempos de Vacación', 'fldVacationTimeName', 'fldVacationTimeName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsVacationTime', 'pkyVacationTime', 'Código', 'Código del tiempo de vacación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsVacationTime', 'fldVacationTimeName', 'Nombre', 'Nombre del tiempo de vacación', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsPayrollConcept', 'Conceptos de Planilla', 'fldPayrollConceptName', 'fldPayrollConceptName');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsPayrollConcept', 'pkyPayrollConcept', 'Código', 'Código del concepto de planilla', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsPayrollConcept', 'fldPayrollConceptName', 'Nombre', 'Nombre del concepto de planilla', 'FALSE', 'VARCHAR', '60', '''''', 'SPACE', 3, '');

INSERT INTO hrsPayrollConcept (pkyPayrollConcept, fldPayrollConceptName)
VALUES (1, 'Sobre el salario básico'), (2, 'Sobre el total ganado'), (3, 'Sobre el salario mínimo'),
       (4, 'Monto fijo'), (5, 'Sobre el total ganado menos el mínimo no imponible');

-- One record. Read by position; columns 9 and 19 are the two of the six
-- settings not asked by name that the record needs before it counts as
-- complete (1 to 10, 14, 19 and 20 must hold values); 15 is the payment
-- modality (0 global, 1 individual), which has no field of its own.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsHumanResourcesConfig', 'Configuración Recursos Humanos', 'pkyHumanResourcesConfig', 'pkyHumanResourcesConfig');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsHumanResourcesConfig', 'pkyHumanResourcesConfig', 'Código', 'Código de la configuración', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsHumanResourcesConfig', 'codWagesPayableConcept', 'Sueldos X Pagar', 'Concepto de cuentas por pagar de los sueldos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('hrsHumanResourcesConfig', 'codWagesExpenseConcept', 'Gasto Sueldos', 'Concepto de gasto de los sueldos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('hrsHumanResourcesConfig', 'codSecondBonusPayableConcept', '2do Aguinaldo', 'Concepto de cuentas por pagar del segundo aguinaldo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('hrsHumanResourcesConfig', 'codSecondBonusExpenseConcept', 'Gasto 2do Aguinaldo', 'Concepto de gasto del segundo aguinaldo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('hrsHumanResourcesConfig', 'codBonusPayableConcept', 'Aguinaldos X Pagar', 'Concepto de cuentas por pagar de los aguinaldos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('hrsHumanResourcesConfig', 'codCompensationForecastConcept', 'Previsión Indemnización', 'Concepto de la previsión de indemnizaciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('hrsHumanResourcesConfig', 'codBonusExpenseConcept', 'Gasto Aguinaldos', 'Concepto de gasto de los aguinaldos', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('hrsHumanResourcesConfig', 'codCompensationExpenseConcept', 'Gasto Indemnización', 'Concepto de gasto de las indemnizaciones', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('hrsHumanResourcesConfig', 'fldRetirementPayments', 'Sueldos Máximo Aportes', 'Cantidad de sueldos máxima para los aportes', 'TRUE', 'SMALLINT', 'UNSIGNED', '1', '', 4, ''),
    ('hrsHumanResourcesConfig', 'codEmployerContributionsExpenseConcept', 'Gasto Descuentos Fijos', 'Concepto de gasto de los aportes patronales', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('hrsHumanResourcesConfig', 'codSeniorityWageConcept', 'Cálculo Antigüedad', 'Concepto de planilla del bono de antigüedad', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsPayrollConcept'),
    ('hrsHumanResourcesConfig', 'codOvertimeWageConcept', 'Cálculo Horas Extras', 'Concepto de planilla de las horas extras', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsPayrollConcept'),
    ('hrsHumanResourcesConfig', 'codContributionsPayableConcept', 'Aportes X Pagar', 'Concepto de cuentas por pagar de los aportes', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('hrsHumanResourcesConfig', 'codCurrency', 'Moneda RC IVA', 'Moneda en que se actualiza el RC IVA', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actCurrency'),
    ('hrsHumanResourcesConfig', 'fldIndividualPayment', 'Pago Individual', 'Modalidad de pago: 0 global, 1 individual', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsHumanResourcesConfig', 'fldLastPaymentDate', 'Última Fecha de Pago', 'Última fecha de pago', 'TRUE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsHumanResourcesConfig', 'fldMinimumWage', 'Salario Mínimo', 'Salario mínimo nacional', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsHumanResourcesConfig', 'fldTaxableWage', 'Renta Imponible', 'Base del cálculo de la renta imponible', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsHumanResourcesConfig', 'codSalaryReimbursementConcept', 'CxP Reintegro', 'Concepto de cuentas por pagar de los reintegros', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('hrsHumanResourcesConfig', 'codSalaryReimbursementExpenseConcept', 'Gasto Reintegro', 'Concepto de gasto de los reintegros', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('hrsHumanResourcesConfig', 'fldManWorkingHours', 'Horas Hombre', 'Horas de un periodo de trabajo, hombres', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('hrsHumanResourcesConfig', 'fldWomanWorkingHours', 'Horas Mujer', 'Horas de un periodo de trabajo, mujeres', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('hrsHumanResourcesConfig', 'fldManWorkingDays', 'Días Hombre', 'Días de un periodo de trabajo, hombres', 'TRUE', 'SMALLINT', 'UNSIGNED', '0', '', 4, ''),
    ('hrsHumanResourcesConfig', 'fldWomanWorkingDays', 'Días Mujer', 'Días de un periodo de trabajo, mujeres', 'TRUE', 'SMALLINT', 'UNSIGNED', '0', '', 4, ''),
    ('hrsHumanResourcesConfig', 'fldHourCharge', 'Hora Recargo (%)', 'Porcentaje de recargo de las horas', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('hrsHumanResourcesConfig', 'fldExtraHoursMultiplier', 'Multiplicador Horas Extra', 'Multiplicador de las horas extra', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('hrsHumanResourcesConfig', 'fldSeniorityBonusApportion', 'Prorratear Antigüedad', 'Prorratear los días en el bono de antigüedad', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsHumanResourcesConfig', 'codVATAccount', 'Cuenta RC IVA', 'Cuenta del crédito de RC IVA', 'TRUE', 'BIGINT', 'UNSIGNED', 'NULL', '', 2, 'actAccount'),
    ('hrsHumanResourcesConfig', 'codSpecialPayableConcept', 'Aporte Solidario', 'Concepto de cuentas por pagar del aporte solidario', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('hrsHumanResourcesConfig', 'codPrimaPayableConcept', 'Prima', 'Concepto de cuentas por pagar de la prima', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payAccountsPayableConcept'),
    ('hrsHumanResourcesConfig', 'codSpecialExpenseConcept', 'Gasto Aporte Solidario', 'Concepto de gasto del aporte solidario', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('hrsHumanResourcesConfig', 'codPrimaExpenseConcept', 'Gasto Prima', 'Concepto de gasto de la prima', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'payExpensesConcept'),
    ('hrsHumanResourcesConfig', 'fldAccumulatedVAT', 'Acumular RC IVA', 'Acumular 2 salarios mínimos al RC IVA', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsHumanResourcesConfig', 'fldSundayMultiplier', 'Multiplicador Horas Domingo', 'Multiplicador de las horas de domingo', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, '');

-- The movements of employees. The salary reimbursement's lines write every
-- column in this order, with the previous branch, job and salary the person
-- had; a movement a form generated names it (fldParentComponent) and the
-- generating record (cosComponentKey).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn, fldDateExemption)
VALUES ('hrsEmployeeMovement', 'Movimientos de Empleado', 'fldDocumentNumber', 'fldDate', 'fldDate', 'codType = 1');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsEmployeeMovement', 'pkyEmployeeMovement', 'Código', 'Código del movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsEmployeeMovement', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento del movimiento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsEmployeeMovement', 'fldDate', 'Fecha', 'Fecha del movimiento', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsEmployeeMovement', 'codType', 'Tipo', 'Alta, baja o transferencia', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsEmployeeMovementType'),
    ('hrsEmployeeMovement', 'codPerson', 'Persona', 'Empleado del movimiento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsEmployeeMovement', 'codBranch', 'Sucursal', 'Sucursal nueva', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('hrsEmployeeMovement', 'codPreviousBranch', 'Sucursal Anterior', 'Sucursal antes del movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('hrsEmployeeMovement', 'codJob', 'Cargo', 'Cargo nuevo', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsJob'),
    ('hrsEmployeeMovement', 'codPreviousJob', 'Cargo Anterior', 'Cargo antes del movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsJob'),
    ('hrsEmployeeMovement', 'fldPreviousSalary', 'Salario Anterior', 'Salario básico antes del movimiento', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsEmployeeMovement', 'fldBasicSalary', 'Salario Básico', 'Salario básico nuevo', 'TRUE', 'DECIMAL', '12,2', '0', '', 6, ''),
    ('hrsEmployeeMovement', 'fldParentComponent', 'Generado Por', 'Formulario que generó el movimiento', 'TRUE', 'VARCHAR', '60', '''''', '', 3, ''),
    ('hrsEmployeeMovement', 'cosComponentKey', 'Registro Origen', 'Registro que generó el movimiento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('hrsEmployeeMovement', 'fldAccumulatedVacation', 'Vacaciones Acumuladas', 'Vacaciones acumuladas a la fecha del alta', 'TRUE', 'DECIMAL', '8,2', '0', '', 6, ''),
    ('hrsEmployeeMovement', 'fldAccumulatedVAT', 'RC IVA Acumulado', 'Crédito de RC IVA acumulado a la fecha del alta', 'TRUE', 'BIGINT', 'UNSIGNED', '0', '', 4, ''),
    ('hrsEmployeeMovement', 'txtDescription', 'Glosa', 'Glosa del movimiento', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

-- The monthly worked-time sheet of a branch (5: the used flag, set by the
-- payroll that read it) and its lines, one per employee: the working days,
-- four kinds of absence, the vacation days and five kinds of hours (extra,
-- charge, Sunday, extraordinary, holiday).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField, fldDateColumn)
VALUES ('hrsWorkedTime', 'Tiempo Trabajado', 'fldDocumentNumber', 'fldDate', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsWorkedTime', 'pkyWorkedTime', 'Código', 'Código de la planilla', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsWorkedTime', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsWorkedTime', 'fldDate', 'Fecha', 'Fecha de la planilla', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsWorkedTime', 'fldPeriod', 'Periodo', 'Mes que cubre la planilla', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsWorkedTime', 'codCompanyBranch', 'Sucursal', 'Sucursal de los empleados', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('hrsWorkedTime', 'fldUsed', 'Usada', 'Una planilla de sueldos ya la usó', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsWorkedTime', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la fecha', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('hrsWorkedTime', 'txtDescription', 'Glosa', 'Glosa de la planilla', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsWorkedTimeDetail', 'Detalle de Tiempo Trabajado', 'codEmployee', 'codEmployee');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsWorkedTimeDetail', 'pkyWorkedTimeDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsWorkedTimeDetail', 'codWorkedTime', 'Planilla', 'Planilla de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsWorkedTime'),
    ('hrsWorkedTimeDetail', 'codEmployee', 'Empleado', 'Empleado de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsWorkedTimeDetail', 'fldMinimumUnit', 'Medida', 'Medida del tiempo de trabajo del empleado', 'TRUE', 'TINYINT', '', '1', '', 4, ''),
    ('hrsWorkedTimeDetail', 'fldQuantity', 'Días', 'Días trabajados del mes', 'TRUE', 'SMALLINT', 'UNSIGNED', '0', '', 4, ''),
    ('hrsWorkedTimeDetail', 'fldAbsences', 'Faltas', 'Días de falta', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('hrsWorkedTimeDetail', 'fldSick', 'Enfermedad', 'Días de baja por enfermedad', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('hrsWorkedTimeDetail', 'fldOther', 'Otros', 'Otros días de ausencia', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('hrsWorkedTimeDetail', 'fldSundayAbsences', 'Dom. Faltas', 'Domingos perdidos por faltas', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('hrsWorkedTimeDetail', 'fldVacation', 'Vacación', 'Días de vacación del mes', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('hrsWorkedTimeDetail', 'fldExtraHours', 'Hrs. Extra', 'Horas extra', 'TRUE', 'SMALLINT', 'UNSIGNED', '0', '', 4, ''),
    ('hrsWorkedTimeDetail', 'fldChargeHours', 'Hrs. Recargo', 'Horas de recargo', 'TRUE', 'SMALLINT', 'UNSIGNED', '0', '', 4, ''),
    ('hrsWorkedTimeDetail', 'fldSundayHours', 'Hrs. Domingo', 'Horas de domingo', 'TRUE', 'SMALLINT', 'UNSIGNED', '0', '', 4, ''),
    ('hrsWorkedTimeDetail', 'fldExtraordinaryHours', 'Hrs. Extraord.', 'Horas extraordinarias', 'TRUE', 'SMALLINT', 'UNSIGNED', '0', '', 4, ''),
    ('hrsWorkedTimeDetail', 'fldHolidayHours', 'Hrs. Feriado', 'Horas de feriado', 'TRUE', 'SMALLINT', 'UNSIGNED', '0', '', 4, '');

-- The vacation sheets (5: the used flag) and their lines: the vacation days
-- of each employee and their split by calendar month ("8-20-6": the start
-- date's month first, the end date's last).
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsVacation', 'Vacaciones', 'fldDocumentNumber', 'fldStartDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsVacation', 'pkyVacation', 'Código', 'Código de la planilla de vacaciones', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsVacation', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsVacation', 'fldStartDate', 'Fecha Inicial', 'Primer día de la vacación', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsVacation', 'fldEndDate', 'Fecha Final', 'Último día de la vacación', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsVacation', 'codType', 'Tipo', 'Tipo de vacación', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsVacationType'),
    ('hrsVacation', 'fldUsed', 'Usada', 'Un tiempo trabajado ya la usó', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsVacation', 'codTime', 'Tiempo', 'Tiempo de vacación', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'hrsVacationTime'),
    ('hrsVacation', 'codExchangeRate', 'Tipo de Cambio', 'Tipos de cambio de la fecha inicial', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'actExchangeRate'),
    ('hrsVacation', 'txtDescription', 'Glosa', 'Glosa de la planilla', 'TRUE', 'TEXT', '255', '''''', '', 5, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsVacationDetail', 'Detalle de Vacaciones', 'codEmployee', 'codEmployee');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsVacationDetail', 'pkyVacationDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsVacationDetail', 'codVacation', 'Planilla', 'Planilla de vacaciones de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsVacation'),
    ('hrsVacationDetail', 'codEmployee', 'Empleado', 'Empleado de vacación', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsVacationDetail', 'fldDays', 'Días', 'Días de vacación', 'TRUE', 'DECIMAL', '6,2', '0', '', 6, ''),
    ('hrsVacationDetail', 'fldWithPay', 'Con Goce', 'Vacación con goce de haberes', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsVacationDetail', 'fldSplit', 'Por Mes', 'Días de vacación de cada mes, unidos por "-"', 'TRUE', 'VARCHAR', '60', '''''', '', 3, '');

-- The overtime documents (5: the used flag; cosComponentKey the record of
-- the form that generated one) and their lines: an employee's hours of one
-- kind (1 extra, 2 charge, 3 holiday, 4 Sunday, 5 extraordinary). No form
-- of the client writes the lines.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsOvertime', 'Trabajo Adicional', 'fldDocumentNumber', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsOvertime', 'pkyOvertime', 'Código', 'Código del documento', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsOvertime', 'fldDocumentNumber', 'Nro.Documento', 'Número del documento', 'TRUE', 'VARCHAR', '30', '''''', '', 3, ''),
    ('hrsOvertime', 'fldDate', 'Fecha', 'Fecha del trabajo adicional', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsOvertime', 'cosComponentKey', 'Generado Por', 'Registro que generó el documento', 'TRUE', 'INTEGER', 'UNSIGNED', 'NULL', '', 4, ''),
    ('hrsOvertime', 'txtDescription', 'Glosa', 'Glosa del documento', 'TRUE', 'TEXT', '255', '''''', '', 5, ''),
    ('hrsOvertime', 'fldUsed', 'Usada', 'Un tiempo trabajado ya lo usó', 'TRUE', 'TINYINT', '', '0', '', 12, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsOvertimeDetail', 'Detalle de Trabajo Adicional', 'codEmployee', 'codEmployee');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsOvertimeDetail', 'pkyOvertimeDetail', 'Código', 'Código de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsOvertimeDetail', 'codOvertime', 'Documento', 'Documento de la línea', 'FALSE', 'INTEGER', 'UNSIGNED', '0', '', 2, 'hrsOvertime'),
    ('hrsOvertimeDetail', 'codEmployee', 'Empleado', 'Empleado que trabajó', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsOvertimeDetail', 'codType', 'Tipo', 'Tipo de horas: 1 extra, 2 recargo, 3 feriado, 4 domingo, 5 extraordinarias', 'FALSE', 'TINYINT', 'UNSIGNED', '1', '', 4, ''),
    ('hrsOvertimeDetail', 'fldHours', 'Horas', 'Horas trabajadas', 'FALSE', 'SMALLINT', 'UNSIGNED', '0', '', 4, '');

-- Which weekdays are an employee's working days (company 2 keeps them) and
-- the holidays of each branch; no form of the client writes them. The
-- holidays' columns have names no person column has: their query joins the
-- person's table without aliases.
INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsWorkday', 'Jornadas Laborales', 'codEmployee', 'codEmployee');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsWorkday', 'pkyWorkday', 'Código', 'Código de la jornada', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsWorkday', 'codEmployee', 'Empleado', 'Empleado de la jornada', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnPerson'),
    ('hrsWorkday', 'codCompany', 'Empresa', 'Empresa de la jornada', 'FALSE', 'INTEGER', 'UNSIGNED', '2', '', 4, ''),
    ('hrsWorkday', 'fldMonday', 'Lunes', 'Trabaja los lunes', 'TRUE', 'TINYINT', '', '1', '', 12, ''),
    ('hrsWorkday', 'fldTuesday', 'Martes', 'Trabaja los martes', 'TRUE', 'TINYINT', '', '1', '', 12, ''),
    ('hrsWorkday', 'fldWednesday', 'Miércoles', 'Trabaja los miércoles', 'TRUE', 'TINYINT', '', '1', '', 12, ''),
    ('hrsWorkday', 'fldThursday', 'Jueves', 'Trabaja los jueves', 'TRUE', 'TINYINT', '', '1', '', 12, ''),
    ('hrsWorkday', 'fldFriday', 'Viernes', 'Trabaja los viernes', 'TRUE', 'TINYINT', '', '1', '', 12, ''),
    ('hrsWorkday', 'fldSaturday', 'Sábado', 'Trabaja los sábados', 'TRUE', 'TINYINT', '', '0', '', 12, ''),
    ('hrsWorkday', 'fldSunday', 'Domingo', 'Trabaja los domingos', 'TRUE', 'TINYINT', '', '0', '', 12, '');

INSERT INTO sysTable (fldTable, fldAlias, fldLabelField, fldBrowseField)
VALUES ('hrsHoliday', 'Feriados', 'fldHolidayName', 'fldDate');
INSERT INTO sysColumn (fldTable, fldName, fldAlias, fldToolTip, fldNull, fldType, fldTypeModifier, fldDefault, fldRegExp, fldFormat, fldForeignTable)
VALUES
    ('hrsHoliday', 'pkyHoliday', 'Código', 'Código del feriado', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 1, ''),
    ('hrsHoliday', 'codCompanyBranch', 'Sucursal', 'Sucursal que descansa', 'FALSE', 'INTEGER', 'UNSIGNED', 'NULL', '', 2, 'agnCompanyBranch'),
    ('hrsHoliday', 'fldDate', 'Fecha', 'Día feriado', 'FALSE', 'DATE', '', 'NULL', '', 8, ''),
    ('hrsHoliday', 'fldHolidayName', 'Nombre', 'Nombre del feriado', 'TRUE', 'VARCHAR', '60', '''''', '', 3, '');

INSERT INTO accComponent (fldName, fldModuleName, fldType, fldTable, fldMasterComponent)
VALUES
    ('FormHumanResourcesConfig', 'ModuleHumanResources', 0, 'hrsHumanResourcesConfig', ''),
    ('FormEmployeeMovement', 'ModuleHumanResources', 3, 'hrsEmployeeMovement', ''),
    ('FormWorkedTime', 'ModuleHumanResources', 3, 'hrsWorkedTime', ''),
    ('FormWorkedTimeDetail', 'ModuleHumanResources', 6, 'hrsWorkedTimeDetail', 'FormWorkedTime'),
    ('FormVacation', 'ModuleHumanResources', 3, 'hrsVacation', ''),
    ('FormVacationDetail', 'ModuleHumanResources', 6, 'hrsVacationDetail', 'FormVacation'),
    ('FormOvertime', 'ModuleHumanResources', 3, 'hrsOvertime', ''),
    ('FormEmployeeMovementType', 'ModuleHumanResources', 5, 'hrsEmployeeMovementType', ''),
    ('FormVacationType', 'ModuleHumanResources', 5, 'hrsVacationType', ''),
    ('FormVacationTime', 'ModuleHumanResources', 5, 'hrsVacationTime', ''),
    ('FormPayrollConcept', 'ModuleHumanResources', 5, 'hrsPayrollConcept', '');

-- An employee movement (a hiring, a raise, a leave) reads the employee and
-- writes his new state; the worked time reads the employees with their
-- overtime and vacations; the vacations and overtime, their employees.
INSERT INTO accComponentTable (fldComponent, fldTable, fldWrite)
VALUES ('FormEmployeeMovement', 'agnPerson', 0), ('FormEmployeeMovement', 'agnPerson', 1),
       ('FormWorkedTime', 'agnPerson', 0), ('FormWorkedTime', 'hrsOvertime', 0),
       ('FormWorkedTime', 'hrsVacation', 0), ('FormWorkedTime', 'hrsVacationDetail', 0),
       ('FormVacation', 'agnPerson', 0), ('FormOvertime', 'agnPerson', 0);

-- Guards: what a save consumes, enforced here whatever the client read
-- (hrsSalaryPayrollSheetsInUse, a view of the payroll module: the sheets a closed payroll in force stands on)

-- guard_hrsWorkedTime_usedKept: a worked-time sheet that a closed payroll in force stands on is neither changed nor annulled.
CREATE TRIGGER guard_hrsWorkedTime_usedKept BEFORE UPDATE ON hrsWorkedTime
WHEN NEW.fldUsed IS OLD.fldUsed
     AND EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsWorkedTime' AND codSheet = OLD.pkyWorkedTime)
BEGIN SELECT RAISE(ABORT, 'la planilla de tiempo trabajado ya fue usada por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
-- guard_hrsWorkedTime_usedMark: its used mark follows the closed payrolls in force that stand on it.
CREATE TRIGGER guard_hrsWorkedTime_usedMark BEFORE UPDATE OF fldUsed ON hrsWorkedTime
WHEN NEW.fldUsed IS NOT OLD.fldUsed
     AND (IFNULL(NEW.fldUsed, 0) <> 0) <> EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsWorkedTime' AND codSheet = OLD.pkyWorkedTime)
BEGIN SELECT RAISE(ABORT, 'una planilla de sueldos usó o liberó la planilla de tiempo trabajado mientras estaba abierta: vuelva a cargarla'); END;
-- guard_hrsWorkedTimeDetail_usedKept*: its lines stay as that payroll read them.
CREATE TRIGGER guard_hrsWorkedTimeDetail_usedKeptInsert BEFORE INSERT ON hrsWorkedTimeDetail
WHEN EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsWorkedTime' AND codSheet = NEW.codWorkedTime)
BEGIN SELECT RAISE(ABORT, 'la planilla de tiempo trabajado ya fue usada por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
CREATE TRIGGER guard_hrsWorkedTimeDetail_usedKeptUpdate BEFORE UPDATE ON hrsWorkedTimeDetail
WHEN EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsWorkedTime' AND codSheet = OLD.codWorkedTime)
BEGIN SELECT RAISE(ABORT, 'la planilla de tiempo trabajado ya fue usada por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
CREATE TRIGGER guard_hrsWorkedTimeDetail_usedKeptDelete BEFORE DELETE ON hrsWorkedTimeDetail
WHEN EXISTS (SELECT 1 FROM hrsSalaryPayrollSheetsInUse WHERE fldSheetTable = 'hrsWorkedTime' AND codSheet = OLD.codWorkedTime)
BEGIN SELECT RAISE(ABORT, 'la planilla de tiempo trabajado ya fue usada por una planilla de sueldos cerrada: anule primero la planilla de sueldos'); END;
