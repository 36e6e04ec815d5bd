-- The chart of accounts of the sales records, over a structure of seven
-- digits (1.1.1.2.2): every account that their configuration names (sales
-- places, categories, warehouses, taxes, petty cash, cards and checks),
-- since an entry books only on accounts of the chart.
INSERT INTO actAccountStructure (pkyAccountStructure, fldFormat) VALUES (1, '1.1.1.2.2');
INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (1110101, 'Cuenta 1110101', 1, '', NULL, 0, NULL),
    (1110102, 'Bancos', 1, '', NULL, 0, NULL),
    (1110103, 'Cuenta 1110103', 1, '', NULL, 0, NULL),
    (1130101, 'Cuenta 1130101', 1, '', NULL, 0, NULL),
    (1130102, 'Cuenta 1130102', 1, '', NULL, 0, NULL),
    (1130105, 'Cuenta 1130105', 1, '', NULL, 0, NULL),
    (1150103, 'Cuenta 1150103', 1, '', NULL, 0, NULL),
    (2110107, 'Cuenta 2110107', 1, '', NULL, 0, NULL),
    (2110108, 'Cuenta 2110108', 1, '', NULL, 0, NULL),
    (2110110, 'Cuenta 2110110', 1, '', NULL, 0, NULL),
    (2110115, 'Cuenta 2110115', 1, '', NULL, 0, NULL),
    (2110116, 'Cuenta 2110116', 1, '', NULL, 0, NULL),
    (4110101, 'Cuenta 4110101', 1, '', NULL, 0, NULL),
    (4110112, 'Cuenta 4110112', 1, '', NULL, 0, NULL),
    (4110113, 'Cuenta 4110113', 1, '', NULL, 0, NULL),
    (5110102, 'Cuenta 5110102', 1, '', NULL, 0, NULL),
    (5110109, 'Cuenta 5110109', 1, '', NULL, 0, NULL),
    (5110111, 'Cuenta 5110111', 1, '', NULL, 0, NULL),
    (5110114, 'Cuenta 5110114', 1, '', NULL, 0, NULL),
    (5110117, 'Cuenta 5110117', 1, '', NULL, 0, NULL);
