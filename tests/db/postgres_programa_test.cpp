#include "apoyo/base_prueba.h"
#include "catalogue/concepto.h"
#include "catalogue/conceptos.h"
#include "catalogue/costo_horario.h"
#include "catalogue/costos_horarios.h"
#include "common/host_grabador.h"
#include "db/esquema.h"
#include "db/base_postgres.h"
#include "model/obra.h"
#include "model/partida.h"
#include "model/partidas.h"
#include "model/presup.h"
#include "model/presups.h"
#include "model/programa.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <utility>
#include <vector>

namespace pmq {
namespace {

TEST(ProgramaPostgres, AServerThatIsDownEndsTheCalculationWithZeroAndSaysWhatFailed) {
  // A port of 127.0.0.1 that nobody listens on.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t largo = sizeof a;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &largo), 0);
  ::close(fd);

  HostGrabador host;
  HostEnUso uso(host);
  Programa p;
  p.Ruta = "postgresql://ana:secreto@127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/obras";
  p.ClaveObra = "A7";
  std::string s;
  const auto inicio = std::chrono::steady_clock::now();
  EXPECT_EQ(p.CalcularPrograma(s), 0);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(), 3.0);
  EXPECT_EQ(s.rfind("ProMorlaQel.Programa.CalcularPrograma() arrojó la excepción # -2147467259 "
                    "No se pudo conectar con PostgreSQL (base 'obras' en 127.0.0.1:",
                    0),
            0u)
      << s;
  EXPECT_EQ(std::count(s.begin(), s.end(), '\n'), 1) << s;
  EXPECT_EQ(s.find("secreto"), std::string::npos);
  EXPECT_EQ(p.Conceptos->Count(), 0);
  EXPECT_EQ(host.punteros.back(), 0);
}

// The same work calculated from an SQLite file and from its copy on the server.
class ProgramaEnDosMotores : public ::testing::Test {
 protected:
  void SetUp() override {
    PMQ_REQUIERE_POSTGRES();
    base_ = std::make_unique<prueba::BaseSqlite>(dir_.Archivo("obra.db"));
    prueba::InsertaObra(*base_, "A7", "'2013-03-15'", "'2013-05-10 00:00:00'", "Escuela ''La Paz''");
    prueba::InsertaObra(*base_, "B1", "'2014-01-01'", "'2014-02-01'");
    base_->Ejecuta(
        "update OBRAS set DESC_OBRA = 'Escuela primaria', IVAAPLIC = 0.16, VIVIENDA = 1 where OBRA = 'A7';"
        "update FSR set FACTMI = 3.3333333333333335, FACTHMT = 2.675 where OBRA = 'A7';"
        "update FACMAQ set F_DEP = 0.1, F_COME = 1.0/3 where OBRA = 'A7';"
        "insert into CONCEPTO (CONCEPTO, UNIDAD, COSTO, ACTUALIZAD, FACCONV, UNICOM, FSREAL_MO, NOM_CORTO, "
        "NOM_LARGO, CMAQUINA, TIPOCMAQ, TIPO) values "
        "('M-10', 'm3', 123.45675, '2013-01-31', 0, NULL, NULL, 'Arena', 'Arena de río', NULL, NULL, 1),"
        "('M-1', 'kg', 0.1, NULL, 1.5, 'ton', NULL, 'Cemento', NULL, NULL, NULL, 1),"
        "('a-1', 'l', 3, NULL, NULL, NULL, NULL, 'Agua', NULL, NULL, NULL, 1),"
        "('m-2', 'pza', 1e-4, '2013-02-01 00:00:00', NULL, '', NULL, 'Clavo', '', NULL, NULL, 1),"
        "('MO-01', 'jor', 450.5, NULL, NULL, NULL, 1.6543, 'Peón', NULL, NULL, NULL, 2),"
        "('EQ-1', 'hr', 800, NULL, NULL, NULL, NULL, 'Revolvedora', NULL, 'RV-1', 1, 3),"
        "('Ñ-1', 'lote', 2.675, NULL, NULL, NULL, NULL, 'Eñe', NULL, NULL, NULL, NULL),"
        "('C''1', 'm2', 99.99995, NULL, NULL, NULL, NULL, 'Apóstrofo', NULL, NULL, NULL, 5);"
        "insert into MAQUINA (MAQUINA, UNIDAD, VAL_A1, NOMBRE1, NOMBRE2, NOMBRE3, CAPACIDAD, MARCA, MODELO, "
        "ORIGEN, UBICACION, GASOLINA, CANT_GAS, DIESEL, CANT_DIE, O_FUENTES, C_OTRAS, O_CONSUM, ACEITE, "
        "CANT_ACEI, LLANTAS, CANT_LLAN, PZAS_ESP, CANT_PZAS, CUADRILLA, CANT_OPER) values "
        "('RV-1', 'hr', 250000, 'Revolvedora', '1 saco', NULL, '1 saco', 'Joper', 'R10', 'MX', 'Almacén', "
        "'M-1', 0.25, NULL, 0, NULL, 0, NULL, 'M-10', 0.1, NULL, 0, NULL, 0, 'MO-01', 1.0/3),"
        "('AB-2', 'hr', 0.5, 'Bomba', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 'M-1', 2.675, "
        "NULL, 0, NULL, NULL, 0, NULL, 0, NULL, 0, NULL, 0);");
    pg_.Copia(base_->Ruta());
  }

  prueba::DirectorioTemporal dir_;
  std::unique_ptr<prueba::BaseSqlite> base_;
  prueba::EsquemaPostgres pg_;
  HostGrabador host_;
  HostEnUso uso_{host_};
};

// Calculates a work from `ruta` into `p`.
void Calcula(Programa& p, const std::string& ruta, const std::string& obra = "A7") {
  p.Ruta = ruta;
  p.ClaveObra = obra;
  std::string s;
  EXPECT_EQ(p.CalcularPrograma(s), 1) << ruta;
  EXPECT_EQ(s, "") << ruta;
}

void ComparaCuerpo(const Cuerpo& a, const Cuerpo& b) {
  EXPECT_EQ(a.Clave, b.Clave);
  EXPECT_EQ(a.Descripcion, b.Descripcion);
  EXPECT_EQ(a.DescripcionLarga, b.DescripcionLarga);
  EXPECT_EQ(a.Referencia, b.Referencia);
  EXPECT_EQ(a.Unidad, b.Unidad);
  EXPECT_EQ(a.UnidadAlt, b.UnidadAlt);
  EXPECT_EQ(a.Costo, b.Costo);
  EXPECT_EQ(a.Importe, b.Importe);
  EXPECT_EQ(a.Cantidad, b.Cantidad);
  EXPECT_EQ(a.FactorConversion, b.FactorConversion);
  EXPECT_EQ(a.FSR, b.FSR);
  EXPECT_EQ(a.Inicio, b.Inicio);
  EXPECT_EQ(a.Final, b.Final);
  EXPECT_EQ(a.Fecha, b.Fecha);
  EXPECT_EQ(a.Enca1, b.Enca1);
  EXPECT_EQ(a.Enca2, b.Enca2);
  EXPECT_EQ(a.Enca3, b.Enca3);
}

// Everything the calculation loaded, compared between two calculations of
// the same work.
void ComparaProgramas(const Programa& de_sqlite, const Programa& de_postgres) {
  const Obra& a = *de_sqlite.Obra;
  const Obra& b = *de_postgres.Obra;
  ComparaCuerpo(a.Des, b.Des);
  EXPECT_EQ(a.IVA, b.IVA);
  EXPECT_EQ(a.IVAMat, b.IVAMat);
  EXPECT_EQ(a.FacDe, b.FacDe);
  EXPECT_EQ(a.FacMI, b.FacMI);
  EXPECT_EQ(a.FacHM, b.FacHM);
  EXPECT_EQ(a.DiasObra, b.DiasObra);
  EXPECT_EQ(a.NoEstimaciones, b.NoEstimaciones);
  EXPECT_EQ(a.ImporteTotal, b.ImporteTotal);
  ASSERT_EQ(a.FactoresMaquinaria.Count(), b.FactoresMaquinaria.Count());
  for (int i = 1; i <= a.FactoresMaquinaria.Count(); ++i) {
    for (int t = 1; t <= 3; ++t) {
      EXPECT_EQ(a.FactoresMaquinaria.Item(i)->Factor(t), b.FactoresMaquinaria.Item(i)->Factor(t)) << i << " " << t;
    }
  }
  ASSERT_EQ(a.Partidas->Count(), b.Partidas->Count());
  for (int i = 1; i <= a.Partidas->Count(); ++i) {
    const Partida& x = *a.Partidas->Item(int64_t{i});
    const Partida& y = *b.Partidas->Item(int64_t{i});
    SCOPED_TRACE("partida " + x.Des.Clave);
    ComparaCuerpo(x.Des, y.Des);
    ASSERT_EQ(x.Presups->Count(), y.Presups->Count());
    for (int j = 1; j <= x.Presups->Count(); ++j) {
      ComparaCuerpo(x.Presups->Item(int64_t{j})->Des, y.Presups->Item(int64_t{j})->Des);
    }
  }

  // The catalogue in the same order (by type, then code in byte order).
  ASSERT_EQ(de_sqlite.Conceptos->Count(), de_postgres.Conceptos->Count());
  for (int i = 1; i <= de_sqlite.Conceptos->Count(); ++i) {
    const Concepto& x = *de_sqlite.Conceptos->Item(int64_t{i});
    const Concepto& y = *de_postgres.Conceptos->Item(int64_t{i});
    SCOPED_TRACE("concepto " + x.Des.Clave);
    ComparaCuerpo(x.Des, y.Des);
    EXPECT_EQ(x.Tipo, y.Tipo);
    EXPECT_EQ(x.CMaquina, y.CMaquina);
    EXPECT_EQ(x.TipoCostoHorario, y.TipoCostoHorario);
  }

  ASSERT_EQ(de_sqlite.CostosHorarios->Count(), de_postgres.CostosHorarios->Count());
  for (int i = 1; i <= de_sqlite.CostosHorarios->Count(); ++i) {
    const CostoHorario& x = *de_sqlite.CostosHorarios->Item(int64_t{i});
    const CostoHorario& y = *de_postgres.CostosHorarios->Item(int64_t{i});
    SCOPED_TRACE("costo horario " + x.Des.Clave);
    ComparaCuerpo(x.Des, y.Des);
    EXPECT_EQ(x.Info.Marca, y.Info.Marca);
    EXPECT_EQ(x.Info.Ubicacion, y.Info.Ubicacion);
    ASSERT_EQ(x.ItemsCostoHorario.Count(), y.ItemsCostoHorario.Count());
    for (int j = 1; j <= x.ItemsCostoHorario.Count(); ++j) {
      const ItemCostoHorario& u = *x.ItemsCostoHorario.Item(j);
      const ItemCostoHorario& v = *y.ItemsCostoHorario.Item(j);
      EXPECT_EQ(u.Nombre, v.Nombre);
      EXPECT_EQ(u.Cantidad, v.Cantidad) << u.Nombre;
      EXPECT_EQ(u.Concepto != nullptr ? u.Concepto->Des.Clave : "", v.Concepto != nullptr ? v.Concepto->Des.Clave : "");
    }
  }
}

TEST_F(ProgramaEnDosMotores, HeaderCatalogueAndHourlyCostsAreTheSameFromBothEngines) {
  Programa de_sqlite;
  Programa de_postgres;
  Calcula(de_sqlite, base_->Ruta());
  Calcula(de_postgres, pg_.Uri());
  ASSERT_STREQ(de_postgres.Conexion->MotorEnUso()->Nombre().data(), "PostgreSQL");
  EXPECT_EQ(de_sqlite.Obra->Des.Clave, "A7");
  EXPECT_EQ(de_sqlite.Obra->Des.Descripcion, "Escuela primaria");
  EXPECT_GT(de_sqlite.Obra->DiasObra, 0);
  ASSERT_EQ(de_sqlite.Conceptos->Count(), 8);
  EXPECT_EQ(de_sqlite.Conceptos->Item(int64_t{4})->Des.Clave, "a-1");
  ASSERT_EQ(de_sqlite.CostosHorarios->Count(), 2);
  ComparaProgramas(de_sqlite, de_postgres);
}

TEST_F(ProgramaEnDosMotores, AnUnknownWorkGivesTheSameResultAndMessagesFromEitherEngine) {
  std::vector<std::pair<int32_t, std::string>> resultados;
  for (const std::string& ruta : {base_->Ruta(), pg_.Uri()}) {
    Programa p;
    p.Ruta = ruta;
    p.ClaveObra = "NO-HAY";
    std::string s;
    const int32_t r = p.CalcularPrograma(s);
    EXPECT_EQ(p.Obra->Des.Descripcion, "") << ruta;
    EXPECT_EQ(p.Conceptos->Count(), 8) << ruta;
    resultados.emplace_back(r, s);
  }
  EXPECT_EQ(resultados[0], resultados[1]);
}

// The shipped sample database in SQLite and on the server.
class EjemploEnDosMotores : public ::testing::Test {
 protected:
  void SetUp() override {
    PMQ_REQUIERE_POSTGRES();
    base_ = std::make_unique<prueba::BaseSqlite>(dir_.Archivo("ejemplo.db"));
    const std::string ejemplo = prueba::LeeArchivo(std::string(PMQ_SOURCE_DIR) + "/examples/obra_ejemplo.sql");
    ASSERT_FALSE(ejemplo.empty());
    base_->Ejecuta(ejemplo);
    pg_.Copia(base_->Ruta());
  }
  prueba::DirectorioTemporal dir_;
  std::unique_ptr<prueba::BaseSqlite> base_;
  prueba::EsquemaPostgres pg_;
  HostGrabador host_;
  HostEnUso uso_{host_};
};

TEST_F(EjemploEnDosMotores, EveryTableOfTheSchemaIsCopiedValueForValueInStoredOrder) {
  Conexion sqlite;
  Conexion postgres;
  sqlite.Open(base_->Ruta());
  postgres.Open(pg_.Uri());
  const std::string esquema(EsquemaSql());
  const std::regex tabla(R"(CREATE TABLE (\w+))");
  size_t tablas = 0;
  size_t filas = 0;
  for (auto it = std::sregex_iterator(esquema.begin(), esquema.end(), tabla); it != std::sregex_iterator(); ++it) {
    ++tablas;
    // No ORDER BY: rows come in the order they were stored.
    filas += prueba::ComparaConsulta(sqlite, postgres, "select * from " + (*it)[1].str());
  }
  EXPECT_EQ(tablas, 11u);
  EXPECT_GT(filas, 100u);
}

TEST_F(EjemploEnDosMotores, BothSampleWorksCalculateTheSameFromEitherEngine) {
  for (const std::string obra : {"A7", "CASA01"}) {
    SCOPED_TRACE(obra);
    Programa de_sqlite;
    Programa de_postgres;
    Calcula(de_sqlite, base_->Ruta(), obra);
    Calcula(de_postgres, pg_.Uri(), obra);
    EXPECT_EQ(de_sqlite.Obra->Des.Clave, obra);
    EXPECT_GT(de_sqlite.Conceptos->Count(), 10);
    ComparaProgramas(de_sqlite, de_postgres);
  }
}

}  // namespace
}  // namespace pmq
