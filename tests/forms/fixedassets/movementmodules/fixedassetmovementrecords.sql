-- Records of the asset movement's tests, on top of the inventory's, the
-- accounting forms' and the stock movements' entries' records: the
-- company's branches and two employees, the furniture family with its
-- accounts and its paths, the fixed-assets configuration (values restated
-- in the accounting currency itself, assets not yet received on 1250), and
-- three assets acquired in November: a desk worth 1000 revalued by 200 and
-- depreciated by 300, a chair never depreciated, and a shelf with a
-- transfer dated after December 10. Central (account 113) holds two desks
-- of item 701 costing 1500 together.
INSERT INTO agnCompany (pkyCompany, fldName, fldIsClient, fldIsSupplier)
VALUES (1, 'Empresa Propia', 0, 0);
INSERT INTO agnCompanyBranch (pkyCompanyBranch, codCompany, fldCompanyBranchName, fldAddress)
VALUES (1, 1, 'Casa Matriz', 'Av. Arce 100'), (2, 1, 'Sucursal Santa Cruz', 'Calle Sucre 20');
INSERT INTO agnPerson (pkyPerson, fldFirstName, fldLastName, fldIsEmployee)
VALUES (1, 'Ana', 'Quispe', 1), (2, 'Luis', 'Pérez', 1);

INSERT INTO actAccount (pkyAccount, fldName, codCurrency, txtDescription, codUse, fldForInflationAdjustment, parParent)
VALUES
    (1201, 'Muebles y Enseres', 1, '', NULL, 1, 110),
    (1209, 'Depreciacion Acumulada', 1, '', NULL, 0, 110),
    (1250, 'Activos en Transito', 1, '', NULL, 0, 110),
    (5105, 'Depreciacion de Activos', 1, '', NULL, 0, 510);
INSERT INTO fxaFixedAssetsConfig (pkyFixedAssetsConfig, codOutstandingAccount, codRevaluationCurrency,
    codInflationAccount)
VALUES (1, 1250, 1, 512);

INSERT INTO fasFixedAssetCategory (pkyFixedAssetCategory, fldName, fldLevel, codAccount,
    codAccumulatedDepreciationAccount, codDepreciationAccount, codRevaluationAccount, fldIsDepreciated,
    fldDepreciationTime, txtDescription)
VALUES
    (1, 'Muebles', 1, 1201, 1209, 5105, 312, 1, 120, ''),
    (11, 'Escritorios', 2, NULL, NULL, NULL, NULL, 1, 120, '');
INSERT INTO fasFixedAssetClassification (pkyFixedAssetClassification, codFamily, codSubFamily, codGroup, codSubGroup)
VALUES (1, 1, 11, NULL, NULL);

INSERT INTO fasFixedAsset (pkyFixedAsset, fldName, codFamily, codSubFamily, codGroup, codSubGroup, codBrand,
    codEmployeeResponsible, fldFactoryKey, fldAlternativeKey, fldBarcode, fldWarranty, codBrandModel,
    codCompanyBranch, fldValue, fldRevaluationCurrencyValue, fldAccumulatedRevaluationValue,
    fldAccumulatedDepreciationValue, fldUpdatedAccumulatedDepreciationValue, fldUpdateValue, fldOriginalValue,
    fldIncomingDate, fldRemovalDate, sysEnabled)
VALUES
    (1, 'Escritorio gerencial', 1, 11, NULL, NULL, 1, 1, 'ESC-100', 'A-001', '7701001', 365, 1,
     1, 1000, 1000, 200, 300, 300, 1, 1000, '2026-11-02', '2026-11-02', 1),
    (2, 'Silla de espera', 1, NULL, NULL, NULL, NULL, 1, 'SL-1', 'A-002', NULL, 30, NULL,
     1, 150, 150, 0, 0, 0, 1, 150, '2026-11-03', '2026-11-03', 1),
    (3, 'Estante de archivo', 1, NULL, NULL, NULL, NULL, 1, 'ES-1', 'A-003', NULL, 30, NULL,
     1, 400, 400, 0, 0, 0, 1, 400, '2026-11-04', '2026-11-04', 1),
    (90, 'Escritorio dado de baja', 1, NULL, NULL, NULL, NULL, 1, 'ESC-90', 'A-090', NULL, 0, NULL,
     1, 800, 800, 0, 0, 0, 1, 800, '2026-01-05', '2026-01-05', 0);
INSERT INTO fasFixedAssetMovement (pkyFixedAssetMovement, fldDate, codType, codFixedAsset, codBranch, codPerson,
    fldDocumentNumber, fldValue, txtDescription)
VALUES
    (1, '2026-11-02', 1, 1, 1, 1, 'AF-1', 1000, ''),
    (2, '2026-11-03', 1, 2, 1, 1, 'AF-2', 150, ''),
    (3, '2026-11-04', 1, 3, 1, 1, 'AF-3', 400, ''),
    (4, '2026-12-20', 3, 3, 2, 2, 'AF-4', 0, '');

INSERT INTO invItem (pkyItem, fldName, codType, codBrand, fldAlternativeKey, fldFactoryKey, fldBarcode,
    codBrandModel)
VALUES (701, 'Escritorio de stock', 1, 1, 'ED-A', 'ED-F', '7780701', 1);
INSERT INTO invItemMovementConsolidated (codWarehouse, codItem, fldQuantity, fldCost, fldDate)
VALUES (1, 701, 2, 1500, '2026-11-30');
INSERT INTO invItemMovementTypeConcept (pkyItemMovementTypeConcept, codItemMovementType, fldName,
    codAccount, fldItemControl, txtDescription)
VALUES (804, 2, 'Alta de activo fijo', 1201, 0, '');
