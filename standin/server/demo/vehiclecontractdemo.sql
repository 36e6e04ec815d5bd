-- Three rental contracts: two of the client Distribuidora El Sol (3) still
-- to bill (one partly billed), one of Clientes Varios (2) billed in full.
INSERT INTO slsVehicleContract (pkyVehicleContract, fldNumber, fldPlate, fldContractDate, codClient, fldTotal,
    fldTotalBilled, fldBilled, txtObservations)
VALUES
    (1, 'CT-0001', '1234-ABC', '2026-11-02', 3, 1500, 0, 0, 'Entrega en aeropuerto'),
    (2, 'CT-0002', '5678-DEF', '2026-11-20', 3, 800, 200, 0, 'Devolución con tanque lleno'),
    (3, 'CT-0003', '9012-GHI', '2026-12-01', 2, 450, 450, 1, '');
