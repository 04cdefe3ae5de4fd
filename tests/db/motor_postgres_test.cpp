#include "db/motor_postgres.h"
#include "apoyo/base_prueba.h"
#include "cli/ejecucion.h"
#include "common/error_qel.h"
#include "db/conexion.h"
#include "db/esquema.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <regex>
#include <string>
#include <vector>

namespace pmq {

namespace {

// ---- Without a server -----------------------------------------------------

// Placeholders outside quotes and comments are numbered; ORDER BY terms get
// the embedded engine's order of nulls.
TEST(TraduceSql, PlaceholdersAndTheOrderOfNulls) {
  const struct {
    const char *sql, *traducida;
    int parametros;
  } casos[] = {
      {"select * from T where A = ? and B = '?' and \"C?\" = ?",
       "select * from T where A = $1 and B = '?' and \"C?\" = $2", 2},
      {"select 'it''s ?', ? -- ¿?\n, ? /* ? */ , ?",
       "select 'it''s ?', $1 -- ¿?\n, $2 /* ? */ , $3", 3},
      {"select ? where A = 'x?", "select $1 where A = 'x?", 1},
      {"select * from CONCEPTO order by TIPO, CONCEPTO",
       "select * from CONCEPTO order by TIPO NULLS FIRST, CONCEPTO NULLS FIRST", 0},
      {"SELECT a FROM t ORDER BY a DESC, b Asc, c nulls last, d DESC NULLS FIRST;",
       "SELECT a FROM t ORDER BY a DESC NULLS LAST, b Asc NULLS FIRST, c nulls last, d DESC NULLS "
       "FIRST;",
       0},
      {"select * from t order by f(x, y) desc limit 3",
       "select * from t order by f(x, y) desc NULLS LAST limit 3", 0},
      {"select * from (select a from t order by a) s order by 1 -- fin",
       "select * from (select a from t order by a NULLS FIRST) s order by 1 NULLS FIRST -- fin", 0},
      {"select rank() over (partition by p order by x rows unbounded preceding) from t",
       "select rank() over (partition by p order by x NULLS FIRST rows unbounded preceding) from t",
       0},
      {"select 'order by x' as \"order by\" from t order\n  by\tx",
       "select 'order by x' as \"order by\" from t order\n  by\tx NULLS FIRST", 0}};
  for (const auto& c : casos) {
    int n = -1;
    EXPECT_EQ(MotorPostgres::TraduceSql(c.sql, &n), c.traducida);
    EXPECT_EQ(n, c.parametros) << c.sql;
  }
}

// A URI that cannot be read, a server that is down (named, password hidden, at
// once), and a host without the server engine: each says what failed.
TEST(MotorPostgres, OpeningFailuresSayWhatFailed) {
  const std::string puerto = "1";  // nobody listens on port 1
  const struct {
    std::string uri, inicio;
    bool sin_motor;
  } casos[] = {
      {"postgresql://127.0.0.1:1/base?no_existe=1",
       "La dirección del servidor PostgreSQL no es válida", false},
      {"Data Source=postgresql://ana:secreto@127.0.0.1:" + puerto + "/obras",
       "No se pudo conectar con PostgreSQL (base 'obras' en 127.0.0.1:" + puerto +
           ", usuario 'ana'): ",
       false},
      {"postgres://ana:secreto@127.0.0.1:" + puerto + "/obras", "No se pudo conectar", false},
      {"postgresql://127.0.0.1:1/obras",
       "Este programa no tiene el acceso a servidores PostgreSQL.", true}};
  for (const auto& c : casos) {
    if (c.sin_motor) RegistraMotorServidor(nullptr);
    const auto inicio = std::chrono::steady_clock::now();
    Conexion con;
    try {
      con.Open(c.uri);
      ADD_FAILURE() << "se abrió " << c.uri;
    } catch (const ErrorQel& e) {
      EXPECT_EQ(e.Numero(), errores::kBaseDatos);
      EXPECT_NE(e.Descripcion().find(c.inicio), std::string::npos) << e.Descripcion();
      EXPECT_EQ(e.Descripcion().find("secreto"), std::string::npos) << e.Descripcion();
      EXPECT_EQ(e.Descripcion().find('\n'), std::string::npos) << e.Descripcion();
    }
    RegistraMotorServidor(&MotorPostgres::Abre);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count(), 3);
    EXPECT_EQ(con.State(), kEstadoCerrado);
  }
}

// ---- Against the test server ----------------------------------------------

// The test server given by PMQ_PG_URI (scripts/postgres-prueba starts one) and
// a throwaway schema on it holding a copy of an SQLite test database, made by
// scripts/sqlite-a-postgres.

/// Every cell of a result, with the column names upper-cased.
struct Tabla {
  std::vector<std::string> columnas;
  std::vector<std::vector<Valor>> filas;
};

/// Runs a query and reads all of it.
Tabla Lee(Conexion& c, std::string_view sql, std::vector<Valor> parametros = {}) {
  Tabla t;
  auto rs = c.Ejecuta(sql, parametros);
  for (std::string col : rs->Columnas()) {
    for (char& ch : col) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    t.columnas.push_back(col);
  }
  rs->MoveFirst();
  for (int64_t i = 0; i < rs->RecordCount(); ++i) {
    std::vector<Valor> fila;
    for (int c = 0; c < static_cast<int>(t.columnas.size()); ++c) fila.push_back(rs->Fields(c));
    t.filas.push_back(std::move(fila));
    rs->MoveNext();
  }
  return t;
}

/// The same query through two connections gives the same columns, rows and
/// values (type included). Returns the number of rows.
size_t ComparaConsulta(Conexion& a, Conexion& b, std::string_view sql,
                       std::vector<Valor> parametros = {}) {
  SCOPED_TRACE(std::string(sql));
  const Tabla x = Lee(a, sql, parametros);
  const Tabla y = Lee(b, sql, parametros);
  EXPECT_EQ(x.columnas, y.columnas);
  EXPECT_EQ(x.filas.size(), y.filas.size());
  for (size_t i = 0; i < x.filas.size() && i < y.filas.size(); ++i)
    EXPECT_EQ(x.filas[i], y.filas[i]) << "fila " << i;
  return x.filas.size();
}

/// The test server's URI, "" when none was given.
std::string UriPostgres() {
  const char* uri = std::getenv("PMQ_PG_URI");
  return uri != nullptr ? uri : "";
}

/// A schema of the test server, dropped (with its tables) by the destructor.
/// Its URI makes the schema the search path, so that the engine finds the
/// tables by their plain names.
class EsquemaPostgres {
 public:
  EsquemaPostgres() {
    static std::atomic<int> contador{0};
    nombre_ = "pmq_prueba_" + std::to_string(::getpid()) + "_" + std::to_string(++contador);
  }
  ~EsquemaPostgres() {
    if (creado_) Psql("DROP SCHEMA IF EXISTS " + nombre_ + " CASCADE");
  }
  EsquemaPostgres(const EsquemaPostgres&) = delete;
  EsquemaPostgres& operator=(const EsquemaPostgres&) = delete;

  /// Copies an SQLite project database into the schema (creating it).
  void Copia(const std::string& sqlite) {
    creado_ = true;
    const std::string orden =
        std::string(PMQ_SOURCE_DIR) + "/scripts/sqlite-a-postgres --esquema " + nombre_ + " " +
        prueba::Comillas(sqlite) + " " + prueba::Comillas(UriPostgres()) + " >/dev/null";
    ASSERT_EQ(std::system(orden.c_str()), 0) << orden;
  }
  /// Runs SQL on the server as the test's owner (read-write), in the schema.
  void Psql(const std::string& sql) const {
    const std::string orden = "psql -X -q -v ON_ERROR_STOP=1 " + prueba::Comillas(Uri()) + " -c " +
                              prueba::Comillas("SET client_min_messages = warning; " + sql) +
                              " >/dev/null";
    EXPECT_EQ(std::system(orden.c_str()), 0) << orden;
  }
  /// The URI that opens the schema.
  std::string Uri() const {
    const std::string base = UriPostgres();
    return base + (base.find('?') == std::string::npos ? "?" : "&") + "options=-csearch_path%3D" +
           nombre_;
  }

 private:
  std::string nombre_;
  bool creado_ = false;
};

// The sample database in SQLite and on the server, with rows on top that the
// copy and the comparisons must keep (works Z7, 007 and C'1, never calculated):
// codes whose byte order differs from dictionary orders, amounts that need all
// 17 digits, extremes, an integer in a REAL column, nulls to order.
class DosMotores : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipped, saying why, when no test server is given; failed instead when
    // PMQ_PG_OBLIGATORIO is set (CI), so the server tests never pass unseen.
    if (UriPostgres().empty()) {
      if (std::getenv("PMQ_PG_OBLIGATORIO") != nullptr) {
        FAIL() << "PMQ_PG_OBLIGATORIO está definida pero falta PMQ_PG_URI";
      }
      GTEST_SKIP() << "Sin servidor PostgreSQL de prueba: defina PMQ_PG_URI "
                      "(eval \"$(scripts/postgres-prueba start)\")";
    }
    base_ = std::make_unique<prueba::BaseSqlite>(dir_.Archivo("obra.db"));
    base_->Ejecuta(
        std::string(EjemploSql()) +
        "insert into OBRAS values ('Z7', 'Obra ''Z''', NULL, 'Uno', '', NULL, '2013-03-15', "
        "'2013-05-10 00:00:00', 1, 16);"
        "insert into OBRAS (OBRA, IVAAPLIC) values ('007', 0.1), ('C''1', NULL);"
        "insert into PARTIDAS (OBRA, PARTIDA, NOMPARTIDA, IMPORTE) values "
        "('Z7','10','diez',0.1),('Z7','1-0',NULL,1.0/3),('Z7','01','uno',100),"
        "('Z7','B','be',1e300),('Z7','a','a',-2.5e-310),('Z7','É','e',123456.789),"
        "('Z7','_x','x',NULL),('Z7','Z','z',2.675),('C''1','01','Apóstrofo',1);"
        "insert into PRESUPS (OBRA, PARTIDA, FRENTE, CONCEPTO, CANT_PRES, FECHA_INI, ORDEN) values "
        "('Z7','01','F1','C-3',3,'2013-03-20',3),('Z7','01','F1','C-1',1,NULL,NULL),"
        "('Z7','01','F2','C-2',2,'2013-04-01 00:00:00',2),('Z7','01','F1','C-0',0,'2013-03-15',"
        "NULL);"
        "insert into MATRICES values "
        "('M1','Z-9',1),('M1','A-1',2.5),('M2','X',1),('M1','M-5',NULL);"
        "insert into EST1 (OBRA, ESTIMACION, FECHA_EST, DEDUC_EST) values "
        "('Z7',7,'2013-04-30',0.5),('Z7',10,NULL,NULL),('Z7',2,'2013-03-31',1e-4);");
    pg_.Copia(base_->Ruta());
    sqlite_.Open(base_->Ruta());
    postgres_.Open(pg_.Uri());
  }

  // The same query through both engines gives the same result.
  size_t Compara(std::string_view sql, std::vector<Valor> parametros = {}) {
    return ComparaConsulta(sqlite_, postgres_, sql, std::move(parametros));
  }

  prueba::DirectorioTemporal dir_;
  std::unique_ptr<prueba::BaseSqlite> base_;
  EsquemaPostgres pg_;
  Conexion sqlite_;
  Conexion postgres_;
};

TEST_F(DosMotores, ResultsAreTheEmbeddedEnginesRowForRowAndValueForValue) {
  ASSERT_STREQ(postgres_.MotorEnUso()->Nombre().data(), "PostgreSQL");
  // Every table, without ORDER BY: rows come in the order they were stored.
  const std::string esquema(EsquemaSql());
  const std::regex tabla(R"(CREATE TABLE (\w+))");
  size_t tablas = 0;
  size_t filas = 0;
  for (auto it = std::sregex_iterator(esquema.begin(), esquema.end(), tabla);
       it != std::sregex_iterator(); ++it, ++tablas) {
    filas += Compara("select * from " + (*it)[1].str());
  }
  EXPECT_EQ(tablas, 11u);
  EXPECT_GT(filas, 100u);
  Compara("select * from OBRAS order by OBRA");
  Compara("select * from PARTIDAS order by OBRA, PARTIDA");
  Compara("select * from PARTIDAS where OBRA = ? order by IMPORTE desc, PARTIDA", {"Z7"});
  Compara("select * from PRESUPS where OBRA = ? and PARTIDA = ? order by ORDEN", {"Z7", "01"});
  Compara("select * from PRESUPS where OBRA = ? order by ORDEN desc", {"Z7"});
  Compara("select * from MATRICES where MATRIZ = ?", {"M1"});  // no order: stored order
  Compara("select OBRA, count(*) as N from PARTIDAS group by OBRA order by OBRA");
  // Whole numbers given as text or as a double find the INTEGER column's row.
  for (const Valor& e : {Valor(7), Valor("07"), Valor(7.0)}) {
    Compara("select * from EST1 where OBRA = ? and ESTIMACION = ?", {"Z7", e});
  }
}

TEST_F(DosMotores, NothingCanBeWrittenAndAFailedStatementLeavesTheSessionUsable) {
  for (const char* sql : {"insert into OBRAS (OBRA) values ('Z')", "update OBRAS set IVAAPLIC = 0",
                          "delete from PARTIDAS", "create table NUEVA (A integer)"}) {
    try {
      postgres_.Ejecuta(sql);
      ADD_FAILURE() << sql;
    } catch (const ErrorQel& e) {
      EXPECT_EQ(e.Numero(), errores::kBaseDatos);
      EXPECT_EQ(e.Descripcion().rfind("Error en la consulta: ", 0), 0u) << e.Descripcion();
    }
  }
  EXPECT_THROW(postgres_.Ejecuta("select * from NO_HAY"), ErrorQel);
  // The same (cached) statement runs again after the failures.
  for (int i = 0; i < 2; ++i) {
    const Tabla t = Lee(postgres_, "select count(*) as N from OBRAS where OBRA <> ?", {"A7"});
    EXPECT_EQ(t.filas.at(0).at(0), Valor(4));
  }
  EXPECT_EQ(
      Lee(postgres_, "select current_setting('transaction_read_only') as R").filas.at(0).at(0),
      Valor("on"));
}

// A work calculated from either engine: the dumps byte for byte.
TEST_F(DosMotores, AWorkCalculatesTheSameFromEitherEngine) {
  for (const auto& [obra, salida] :
       {std::pair<std::string, int>{"A7", 0}, {"CASA01", 0}, {"NO-HAY", 1}}) {
    const auto a =
        prueba::Ejecuta(dir_, {"calcular", "--bd", base_->Ruta(), "--obra", obra, "--json"});
    const auto b = prueba::Ejecuta(dir_, {"calcular", "--bd", pg_.Uri(), "--obra", obra, "--json"});
    EXPECT_EQ(a.salida, salida) << obra << a.err;
    EXPECT_EQ(b.salida, a.salida) << obra << b.err;
    EXPECT_EQ(b.out, a.out) << obra;
    EXPECT_EQ(b.err, a.err) << obra;
  }
}

}  // namespace
}  // namespace pmq
