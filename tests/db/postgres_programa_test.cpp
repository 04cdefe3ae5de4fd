// The whole calculation from an SQLite file and from its copy on the server:
// the full `calcular --json` dumps must be the same, byte for byte.

#include "apoyo/base_prueba.h"
#include "cli/ejecucion.h"
#include "common/host_grabador.h"
#include "db/base_postgres.h"
#include "db/esquema.h"
#include "model/programa.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

namespace pmq {
namespace {

TEST(ProgramaPostgres, AServerThatIsDownEndsTheCalculationWithZeroAndSaysWhatFailed) {
  const prueba::Puerto cerrado(false);
  HostGrabador host;
  HostEnUso uso(host);
  Programa p;
  p.Ruta = "postgresql://ana:secreto@127.0.0.1:" + std::to_string(cerrado.Numero()) + "/obras";
  p.ClaveObra = "A7";
  std::string s;
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(p.CalcularPrograma(s), ResultadoCarga::Fallida);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(), 3.0);
  EXPECT_EQ(s.rfind("ProMorlaQel.Programa.CalcularPrograma() arrojó la excepción # -2147467259 "
                    "No se pudo conectar con PostgreSQL (base 'obras' en 127.0.0.1:",
                    0),
            0u)
      << s;
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1) << s;
  EXPECT_EQ(s.find("secreto"), std::string::npos);
  EXPECT_EQ(host.punteros.back(), 0);
}

// An SQLite project database and its copy in a schema of the test server.
class DosMotores : public ::testing::Test {
 protected:
  void SetUp() override {
    PMQ_REQUIERE_POSTGRES();
    base_ = std::make_unique<prueba::BaseSqlite>(dir_.Archivo("obra.db"));
  }
  void Copia() { pg_.Copia(base_->Ruta()); }

  // The dumps of a work calculated from either engine are identical.
  void ComparaCalculo(const std::string& obra, int salida = 0) {
    SCOPED_TRACE(obra);
    const auto sqlite =
        prueba::Ejecuta(dir_, {"calcular", "--bd", base_->Ruta(), "--obra", obra, "--json"});
    const auto postgres =
        prueba::Ejecuta(dir_, {"calcular", "--bd", pg_.Uri(), "--obra", obra, "--json"});
    EXPECT_EQ(sqlite.salida, salida) << sqlite.err;
    EXPECT_EQ(postgres.salida, sqlite.salida) << postgres.err;
    EXPECT_GT(sqlite.out.size(), 500u);
    EXPECT_EQ(postgres.out, sqlite.out);
    EXPECT_EQ(postgres.err, sqlite.err);
  }

  prueba::DirectorioTemporal dir_;
  std::unique_ptr<prueba::BaseSqlite> base_;
  prueba::EsquemaPostgres pg_;
};

// Codes whose byte order differs from dictionary orders, null kinds, apostrophes,
// amounts that need all 17 digits and halves that a float type would lose.
TEST_F(DosMotores, AWorkWithAwkwardValuesCalculatesTheSame) {
  prueba::InsertaObra(*base_, "A7", "'2013-03-15'", "'2013-05-10 00:00:00'", "Escuela ''La Paz''");
  prueba::InsertaObra(*base_, "B1", "'2014-01-01'", "'2014-02-01'");
  base_->Ejecuta(
      "update OBRAS set DESC_OBRA = 'Escuela primaria', IVAAPLIC = 0.16, VIVIENDA = 1 where OBRA = "
      "'A7';"
      "update FSR set FACTMI = 3.3333333333333335, FACTHMT = 2.675 where OBRA = 'A7';"
      "update FACMAQ set F_DEP = 0.1, F_COME = 1.0/3 where OBRA = 'A7';"
      "insert into CONCEPTO (CONCEPTO, UNIDAD, COSTO, ACTUALIZAD, FACCONV, UNICOM, FSREAL_MO, "
      "NOM_CORTO, "
      "NOM_LARGO, CMAQUINA, TIPOCMAQ, TIPO) values "
      "('M-10', 'm3', 123.45675, '2013-01-31', 0, NULL, NULL, 'Arena', 'Arena de río', NULL, NULL, "
      "1),"
      "('M-1', 'kg', 0.1, NULL, 1.5, 'ton', NULL, 'Cemento', NULL, NULL, NULL, 1),"
      "('a-1', 'l', 3, NULL, NULL, NULL, NULL, 'Agua', NULL, NULL, NULL, 1),"
      "('m-2', 'pza', 1e-4, '2013-02-01 00:00:00', NULL, '', NULL, 'Clavo', '', NULL, NULL, 1),"
      "('MO-01', 'jor', 450.5, NULL, NULL, NULL, 1.6543, 'Peón', NULL, NULL, NULL, 2),"
      "('EQ-1', 'hr', 800, NULL, NULL, NULL, NULL, 'Revolvedora', NULL, 'RV-1', 1, 3),"
      "('Ñ-1', 'lote', 2.675, NULL, NULL, NULL, NULL, 'Eñe', NULL, NULL, NULL, NULL),"
      "('C''1', 'm2', 99.99995, NULL, NULL, NULL, NULL, 'Apóstrofo', NULL, NULL, NULL, 5);"
      "insert into MATRICES values ('C''1', 'M-10', 0.5), ('C''1', 'MO-01', 1.0/3), ('C''1', "
      "'EQ-1', 0.125);"
      "insert into PARTIDAS (OBRA, PARTIDA, NOMPARTIDA, PI_F, PT_F, IMPORTE) values "
      "('A7','01','Uno','2013-03-15','2013-04-30',100.50),('A7','1-0',NULL,NULL,NULL,1.0/3);"
      "insert into PRESUPS (OBRA, PARTIDA, FRENTE, CONCEPTO, CANT_PRES, PUNIT, IMPORTE, ORDEN, "
      "FECHA_INI, "
      "FECHA_FIN) values ('A7','01','','C''1',3.3335,10,0,1,'2013-03-20','2013-04-19'),"
      "('A7','01','F''2','M-10',2.675,1,0,NULL,'2013-04-01 00:00:00','2013-05-02');"
      "insert into MAQUINA (MAQUINA, UNIDAD, VAL_A1, NOMBRE1, NOMBRE2, NOMBRE3, CAPACIDAD, MARCA, "
      "MODELO, "
      "ORIGEN, UBICACION, GASOLINA, CANT_GAS, DIESEL, CANT_DIE, O_FUENTES, C_OTRAS, O_CONSUM, "
      "ACEITE, "
      "CANT_ACEI, LLANTAS, CANT_LLAN, PZAS_ESP, CANT_PZAS, CUADRILLA, CANT_OPER) values "
      "('RV-1', 'hr', 250000, 'Revolvedora', '1 saco', NULL, '1 saco', 'Joper', 'R10', 'MX', "
      "'Almacén', "
      "'M-1', 0.25, NULL, 0, NULL, 0, NULL, 'M-10', 0.1, NULL, 0, NULL, 0, 'MO-01', 1.0/3),"
      "('AB-2', 'hr', 0.5, 'Bomba', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 'M-1', "
      "2.675, "
      "NULL, 0, NULL, NULL, 0, NULL, 0, NULL, 0, NULL, 0);"
      "insert into EST1 (OBRA, ESTIMACION, DEDUC_EST, AMORT_EST, IVA_AMORT) values "
      "('A7',1,0.1,0,0);"
      "insert into EST2 (OBRA, ESTIMACION, PARTIDA, FRENTE, CONCEPTO, CANT_EST, PUNIT, IMPORTE, "
      "ORDEN) values "
      "('A7',1,'01','','C''1',1.0/3,10,3.33,1);");
  Copia();
  for (const std::string obra : {"A7", "B1"}) ComparaCalculo(obra);
  ComparaCalculo("NO-HAY", 1);  // a work that does not exist
}

TEST_F(DosMotores, TheSampleDatabaseIsCopiedValueForValueAndCalculatesTheSame) {
  const std::string ejemplo =
      prueba::LeeArchivo(std::string(PMQ_SOURCE_DIR) + "/examples/obra_ejemplo.sql");
  ASSERT_FALSE(ejemplo.empty());
  base_->Ejecuta(ejemplo);
  Copia();
  Conexion sqlite;
  Conexion postgres;
  sqlite.Open(base_->Ruta());
  postgres.Open(pg_.Uri());
  ASSERT_STREQ(postgres.MotorEnUso()->Nombre().data(), "PostgreSQL");
  const std::string esquema(EsquemaSql());
  const std::regex tabla(R"(CREATE TABLE (\w+))");
  size_t tablas = 0;
  size_t filas = 0;
  for (auto it = std::sregex_iterator(esquema.begin(), esquema.end(), tabla);
       it != std::sregex_iterator(); ++it) {
    ++tablas;
    // No ORDER BY: rows come in the order they were stored.
    filas += prueba::ComparaConsulta(sqlite, postgres, "select * from " + (*it)[1].str());
  }
  EXPECT_EQ(tablas, 11u);
  EXPECT_GT(filas, 100u);
  for (const std::string obra : {"A7", "CASA01"}) ComparaCalculo(obra);
}

}  // namespace
}  // namespace pmq
