-- Demo records of the payroll's stand-ins: accounts, the expense concepts
-- booked to them and the human-resources configuration that names the
-- default concept of each kind.

INSERT INTO stnAccount (pkyAccount, fldName)
VALUES (1, 'Sueldos y Salarios'), (2, 'Aguinaldos'), (3, 'Cargas Sociales'), (4, 'Beneficios Sociales');
INSERT INTO stnExpensesConcept (pkyExpensesConcept, fldName, codAccount)
VALUES (1, 'Sueldos', 1), (2, 'Aguinaldo', 2), (3, 'Segundo Aguinaldo', 2), (4, 'Indemnización', 4),
       (5, 'Aportes Patronales', 3), (6, 'Reintegro de Sueldos', 1), (7, 'Aporte Solidario', 3), (8, 'Prima', 4);
INSERT INTO stnHumanResourcesConfig (pkyHumanResourcesConfig, codWagesExpenseConcept,
    codSecondBonusExpenseConcept, codBonusExpenseConcept, codCompensationExpenseConcept,
    codEmployerContributionsExpenseConcept, codSalaryReimbursementExpenseConcept,
    codSpecialExpenseConcept, codPrimaExpenseConcept)
VALUES (1, 1, 3, 2, 4, 5, 6, 7, 8);
