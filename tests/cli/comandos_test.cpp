#include "apoyo/obra_calculada.h"
#include "cli/ejecucion.h"
#include "db/conexion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace pmq {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using prueba::Claves;
using prueba::Ejecuta;
using prueba::EjecutaObra;
using prueba::Ocurrencias;

class Calcular : public prueba::ObraCalculada {
 protected:
  void SetUp() override {
    Obra();
    Sql("update OBRAS set DESC_OBRA = 'Nombre largo de A7' where OBRA = 'A7';"
        "insert into MAQUINA (MAQUINA, VAL_A1, CANT_GAS, CANT_DIE, C_OTRAS, CANT_ACEI, CANT_LLAN, "
        "CANT_PZAS, CANT_OPER, DIESEL, MARCA) values ('RETRO', 1000, 0, 0.5, 0, 0, 0, 0, 0, 'M-1', "
        "'Marca')");
    Partida("01", 100.50, "Uno");
    Partida("02", 200, "Dos");
    Partida("03", 0.25, "Tres");
    Concepto("M-1", prueba::kMat, 10);
    Concepto("C-100", prueba::kPU, 100);
    Linea("01", "", "C-100", 3.3335, 10);
    Linea("01", "F2", "NO-HAY", 1, 1, "2013-03-20", "2013-03-20");
    Sql("update PRESUPS set IMPORTE = 7.5 where FRENTE = 'F2'");
  }

  prueba::Ejecucion Corre(std::vector<std::string> extra = {}) {
    return EjecutaObra(dir_, "calcular", base_.Ruta(), std::move(extra));
  }
};

TEST_F(Calcular, SummaryAndExitCodesFollowTheCalculationResult) {
  const auto bien = Corre();
  EXPECT_EQ(bien.salida, 0) << bien.err;
  EXPECT_NE(bien.out.find("Nombre largo de A7"), std::string::npos) << bien.out;
  EXPECT_NE(bien.out.find("$ 300.75"), std::string::npos) << bien.out;
  EXPECT_NE(bien.out.find("15/mar/2013"), std::string::npos) << bien.out;
  EXPECT_EQ(bien.err, "");
}

TEST_F(Calcular, JsonDumpHasTheFieldsInTheirOrder) {
  const auto r = Corre({"--json"});
  ASSERT_EQ(r.salida, 0) << r.err;
  const ordered_json j = ordered_json::parse(r.out);
  EXPECT_EQ(Claves(j),
            "Resultado|sErrores|Mensajes|TipoPrograma|Periodos|Conceptos|CostosHorarios|Obra");
  const std::string cuerpo =
      "Clave|Referencia|Descripcion|Unidad|Costo|Cantidad|Importe|Inicio|Final|UnidadAlt|"
      "FactorConversion|FSR|Actividad|Fecha|Frente|Enca1|Enca2|Enca3|DescripcionLarga|Aditiva|"
      "Deductiva";
  const ordered_json& obra = j["Obra"];
  EXPECT_EQ(Claves(obra),
            "Des|IVA|IVAMat|FacDe|FacMI|FacHM|DiasObra|NoEstimaciones|ImporteTotal|"
            "FactoresMaquinaria|FPro|Partidas|Estimaciones");
  EXPECT_EQ(Claves(obra["Des"]), cuerpo);
  EXPECT_EQ(Claves(obra["FactoresMaquinaria"]), "Dep|Inv|Seg|Man|Ope|Com|Lub|Lla|Otr");
  EXPECT_EQ(obra["FactoresMaquinaria"]["Com"],
            (ordered_json{{"FAct", 1.0}, {"FEsp", 0.8}, {"FRes", 0.5}}));
  EXPECT_EQ(obra["Des"]["Inicio"], "2013-03-15");
  EXPECT_EQ(obra["Des"]["Descripcion"], "Nombre largo de A7");
  EXPECT_EQ(obra["DiasObra"], 57);
  EXPECT_DOUBLE_EQ(obra["FacDe"].get<double>(), 0.05);
  EXPECT_DOUBLE_EQ(obra["FacMI"].get<double>(), 0.03);
  EXPECT_DOUBLE_EQ(obra["FacHM"].get<double>(), 0.02);

  ASSERT_EQ(obra["Partidas"].size(), 3u);
  EXPECT_EQ(obra["Partidas"][0]["Des"]["Clave"], "01");
  EXPECT_EQ(Claves(obra["Partidas"][0]), "Des|FPro|Presups");
  // A section's totals rows start with the resources, the work's with the totals.
  EXPECT_EQ(Claves(obra["Partidas"][0]["FPro"]),
            "kTotalMateriales|kTotalManoDeObra|kTotalMaquinaria|kTotalSubcontratos|kTotal|"
            "kTotalAcumulado");
  // Totals rows: one amount per period; the work's adds up its sections'.
  const ordered_json& fpro = obra["FPro"];
  EXPECT_EQ(Claves(fpro),
            "kTotal|kTotalAcumulado|kTotalMateriales|kTotalManoDeObra|kTotalMaquinaria|"
            "kTotalSubcontratos");
  for (const auto& [clave, fila] : fpro.items()) {
    ASSERT_EQ(fila.size(), j["Periodos"].size()) << clave;
    for (size_t k = 0; k < fila.size(); ++k) {
      double suma = 0;
      for (const auto& partida : obra["Partidas"]) suma += partida["FPro"][clave][k].get<double>();
      EXPECT_NEAR(fila[k].get<double>(), suma, 1e-9) << clave << k;
    }
  }
  const ordered_json& lineas = obra["Partidas"][0]["Presups"];
  ASSERT_EQ(lineas.size(), 2u);
  EXPECT_EQ(Claves(lineas[0]),
            "Des|Concepto|PorcentajePartida|PorcentajePresupuesto|Explosion|PeriodosPorItem|"
            "EstimacionesPresup");
  EXPECT_EQ(Claves(lineas[0]["Des"]), cuerpo);
  EXPECT_EQ(lineas[0]["Concepto"], "C-100");
  EXPECT_TRUE(lineas[1]["Concepto"].is_null());
  EXPECT_EQ(lineas[1]["Explosion"], nullptr);
  EXPECT_TRUE(lineas[0]["PorcentajePartida"].is_string());

  ASSERT_EQ(j["Conceptos"].size(), 2u);
  EXPECT_EQ(Claves(j["Conceptos"][0]), "Des|Tipo|CMaquina|TipoCostoHorario|Explosion");
  EXPECT_EQ(j["Conceptos"][0]["Des"]["Clave"], "M-1");  // ordered by TIPO, then code
  const ordered_json& ch = j["CostosHorarios"].at(0);
  EXPECT_EQ(Claves(ch["Info"]), "Marca|Ubicacion|Capacidad|Origen|Modelo");
  EXPECT_EQ(ch["Info"]["Marca"], "Marca");
  EXPECT_EQ(Claves(ch["ItemsCostoHorario"].at(1)), "Nombre|Concepto|Cantidad");
  EXPECT_EQ(ch["ItemsCostoHorario"][1]["Concepto"], "M-1");
}

TEST_F(Calcular, MoneyIsWrittenInExactDecimal) {
  Sql("update PARTIDAS set IMPORTE = 0.1 where PARTIDA = '01';"
      "update PARTIDAS set IMPORTE = 0.2 where PARTIDA = '02';"
      "update PARTIDAS set IMPORTE = 987654321.9876 where PARTIDA = '03';"
      "update PRESUPS set ADITIVA = 2.5, DEDUCTIVA = 0.25 where FRENTE = 'F2'");
  const auto r = Corre({"--json", "--legible"});
  ASSERT_EQ(r.salida, 0) << r.err;
  // Summed in fixed point: no binary fraction creeps in.
  EXPECT_NE(r.out.find("\"ImporteTotal\": 987654322.2876,"), std::string::npos);
  EXPECT_NE(r.out.find("\"Importe\": 33.34,"), std::string::npos);  // 10 × 3.3335 rounded
  EXPECT_NE(r.out.find("\"Importe\": 7.5,"), std::string::npos);    // stored: concept unknown
  EXPECT_NE(r.out.find("\"Costo\": 10.0,"), std::string::npos);
  EXPECT_NE(r.out.find("\"Aditiva\": 2.5,"), std::string::npos);
  EXPECT_NE(r.out.find("\"Deductiva\": 0.25\n"), std::string::npos);
  EXPECT_TRUE(ordered_json::accept(r.out));
}

TEST_F(Calcular, OffATerminalTheDocumentIsCompactAndDetailLevelsLeaveMembersOut) {
  const auto legible = Corre({"--json", "--legible"});
  const auto compacto = Corre({"--json"});
  ASSERT_EQ(compacto.salida, 0) << compacto.err;
  EXPECT_EQ(compacto.out.find('\n'), compacto.out.size() - 1);  // one line, then the break
  EXPECT_EQ(compacto.out.find(": "), std::string::npos);
  const ordered_json completo = ordered_json::parse(legible.out);
  EXPECT_EQ(ordered_json::parse(compacto.out), completo);
  EXPECT_EQ(ordered_json::parse(Corre({"--json", "--detalle", "completo"}).out), completo);

  // Each level is the whole document with members left out, nothing else.
  ordered_json lineas = completo, obra = completo;
  for (auto& c : lineas["Conceptos"]) c.erase("Explosion");
  for (auto& p : lineas["Obra"]["Partidas"]) {
    for (auto& l : p["Presups"]) l.erase("Explosion");
  }
  obra.erase("Conceptos");
  obra.erase("CostosHorarios");
  for (auto& p : obra["Obra"]["Partidas"]) p.erase("Presups");
  for (auto& e : obra["Obra"]["Estimaciones"]) e.erase("ItemsEstimacion");
  ASSERT_FALSE(completo["Obra"]["Partidas"][0]["Presups"].empty());
  EXPECT_EQ(ordered_json::parse(Corre({"--json", "--detalle", "lineas"}).out), lineas);
  EXPECT_EQ(ordered_json::parse(Corre({"--json", "--detalle", "obra"}).out), obra);
  EXPECT_EQ(Corre({"--json", "--detalle", "todo"}).salida, 64);
}

TEST_F(Calcular, ALongDumpWrittenInRunsKeepsEveryMemberOnceAndInOrder) {
  // Enough lines in one section, and concepts, for the dump to be written in
  // runs by two threads.
  std::vector<std::string> materiales;
  for (int i = 1; i <= 600; ++i) {
    std::string clave = std::to_string(i);
    clave = "M-" + std::string(4 - clave.size(), '0') + clave;
    Concepto(clave, prueba::kMat, i);
    Linea("02", "", clave, i, 2);
    materiales.push_back(clave);
  }
  Sql("");
  const auto legible = Corre({"--json", "--legible"});
  const auto compacto = Corre({"--json"});
  ASSERT_EQ(compacto.salida, 0) << compacto.err;
  const ordered_json j = ordered_json::parse(compacto.out);
  EXPECT_EQ(ordered_json::parse(legible.out), j);
  // Indented runs are indented as deep as the rest.
  EXPECT_EQ(legible.out, j.dump(2) + "\n");

  std::vector<std::string> lineas;
  for (const auto& l : j["Obra"]["Partidas"][1]["Presups"]) lineas.push_back(l["Concepto"]);
  EXPECT_EQ(lineas, materiales);
  std::vector<std::string> conceptos;
  for (const auto& c : j["Conceptos"]) conceptos.push_back(c["Des"]["Clave"]);
  // The catalogue's order: by kind, then by code.
  std::vector<std::string> esperados = materiales;
  esperados.insert(esperados.end(), {"M-1", "C-100"});
  EXPECT_EQ(conceptos, esperados);
}

TEST_F(Calcular, OptionsReachTheRootAndMessagesAreCollected) {
  Obra("B8", "NULL");
  const auto r = EjecutaObra(dir_, "calcular", base_.Ruta(),
                             {"--opcion", "NombreLargoObra=no", "--json"}, "B8");
  EXPECT_EQ(r.salida, 3) << r.err;  // calculated, the load reported a failure
  const ordered_json j = ordered_json::parse(r.out);
  ASSERT_EQ(j["Mensajes"].size(), 1u);
  EXPECT_EQ(j["Mensajes"][0], ordered_json::parse(R"({"Titulo": "ProMorlaQel",
      "Texto": "No se tiene fecha de inicio de obra", "Estilo": 0})"));
  EXPECT_EQ(j["TipoPrograma"], -1);
  EXPECT_TRUE(j["Obra"]["Des"]["Inicio"].is_null());
  const std::string error = j["sErrores"];
  EXPECT_EQ(error.rfind("ProMorlaQel.Obra.Carga() arrojó la excepción # 94 ", 0), 0u);
  // stderr: the message box first, then what the calculation left in sErrores.
  EXPECT_EQ(r.err, "[ProMorlaQel] No se tiene fecha de inicio de obra\n" + error);

  const auto corto = Corre({"--opcion", "nombrelargoobra=0", "--json"});
  EXPECT_EQ(ordered_json::parse(corto.out)["Obra"]["Des"]["Descripcion"], "Obra de prueba");
}

// Work A7 (March to May 2013) with two unit-price concepts: C-200 on the first
// line, C-100 on the next two; M-1 is a material no line uses directly.
class Desglose : public prueba::ObraCalculada {
 protected:
  void SetUp() override {
    Obra();
    Partida("01", 100);
    Concepto("M-1", prueba::kMat, 10);
    Concepto("MO-1", prueba::kMdo, 100);
    for (const char* c : {"C-100", "C-200", "C-300"}) Concepto(c, prueba::kPU);
    Matriz("C-100", "M-1", "2.5");
    Matriz("C-200", "MO-1", "0.2");
    Matriz("C-300", "M-1", "1");
    Linea("01", "", "C-200", 1, 10);
    Linea("01", "X", "C-100", 2, 10, "2013-04-01", "2013-04-10");
    Linea("01", "Y", "C-100", 5, 10, "2013-05-01", "2013-05-10");
    Cobro(1, "01", "X", "C-100", 1, 10);
    Raiz();  // writes the rows
  }
};

TEST_F(Desglose, EveryConceptOrOneBrokenDownInTheOrderFirstMet) {
  const auto r = EjecutaObra(dir_, "explosion", base_.Ruta());
  EXPECT_EQ(r.salida, 0) << r.err;
  EXPECT_EQ(Ocurrencias(r.out, " Explosión de "), 2) << r.out;
  const size_t c200 = r.out.find("C-200");
  const size_t c100 = r.out.find("C-100");
  ASSERT_NE(c200, std::string::npos);
  ASSERT_NE(c100, std::string::npos);
  EXPECT_LT(c200, c100);
  EXPECT_EQ(r.out.find("C-300"), std::string::npos);
  // The same listing goes to stderr while calculating, only when asked for.
  const auto diagnostico =
      EjecutaObra(dir_, "calcular", base_.Ruta(), {}, "A7", "PMQ_DIAGNOSTICO=1");
  EXPECT_EQ(Ocurrencias(diagnostico.err, " Explosión de "), 2) << diagnostico.err;
  EXPECT_EQ(EjecutaObra(dir_, "calcular", base_.Ruta()).err, "");

  // One concept, whether or not a line uses it, priced as a line of the work
  // would be: waste 5 % and tax 16 % on 10.00.
  const auto uno = EjecutaObra(dir_, "explosion", base_.Ruta(), {"--concepto", "C-300"});
  EXPECT_EQ(Ocurrencias(uno.out, " Explosión de C-300 "), 1) << uno.err;
  EXPECT_NE(uno.out.find("12.18"), std::string::npos) << uno.out;

  const auto falta = EjecutaObra(dir_, "explosion", base_.Ruta(), {"--concepto", "NO-HAY"});
  EXPECT_EQ(falta.salida, 1);
  EXPECT_EQ(falta.out, "");
  EXPECT_NE(falta.err.find("NO-HAY"), std::string::npos);
}

TEST_F(Desglose, JsonDumpOfCalendarSharesBreakdownsAndEstimates) {
  const auto r = EjecutaObra(dir_, "calcular", base_.Ruta(), {"--json"});
  ASSERT_EQ(r.salida, 0) << r.err;
  const ordered_json j = ordered_json::parse(r.out);
  ASSERT_EQ(j["Periodos"].size(), 3u);
  EXPECT_EQ(j["Periodos"][1], ordered_json::parse(R"({"Inicio": "2013-04-01", "Final": "2013-04-30",
      "IdxIni": 32, "IdxFin": 61, "Duracion": 30})"));

  const ordered_json& lineas = j["Obra"]["Partidas"][0]["Presups"];
  ASSERT_EQ(lineas.size(), 3u);
  const ordered_json& segunda = lineas[1];
  ASSERT_EQ(segunda["PeriodosPorItem"].size(), 3u);
  const ordered_json& abril = segunda["PeriodosPorItem"][1];
  EXPECT_EQ(Claves(abril), "f1|f2|P1|P2|Caso|d1|d2|Duracion|Cantidad|Importe|Dias");
  EXPECT_EQ(abril["Caso"], 1);
  EXPECT_EQ(abril["Dias"], "111111111100000000000000000000");
  ASSERT_EQ(segunda["EstimacionesPresup"].size(), 1u);
  EXPECT_EQ(segunda["EstimacionesPresup"][0], ordered_json::parse(R"({"NoEst": "1",
      "NoEstimacion": 1, "Cantidad": 1.0, "Punit": 10.0, "Importe": 10.0})"));
  EXPECT_EQ(j["Obra"]["NoEstimaciones"], 1);

  const ordered_json& explosion = segunda["Explosion"];
  EXPECT_EQ(Claves(explosion),
            "Items|ResumenMat|ResumenMdo|ResumenMaq|ResumenSub|ResumenInd|Resumen|VolumenObra|"
            "DestajoUnitario|TotalMateriales|TotalManoDeObra|TotalMaquinaria|TotalSubcontratos|"
            "TotalIndirectos|TotalDestajos|Total");
  // A line's own explosion holds only the scaled summaries.
  EXPECT_EQ(explosion["Items"], ordered_json::array());
  EXPECT_TRUE(explosion["ResumenMaq"].is_null());
  ASSERT_EQ(explosion["ResumenMat"].size(), 1u);
  const ordered_json& item = explosion["ResumenMat"][0];
  EXPECT_EQ(Claves(item),
            "Concepto|ConceptoOrigen|Cantidad|CantidadAlt|Parcial|EsInsumoMaquina|Resumido");
  EXPECT_EQ(item["Concepto"], "M-1");
  EXPECT_EQ(item["Cantidad"], 5.0);
  EXPECT_EQ(item["Parcial"], 60.9);
  // The third line scales the concept's own summary, not the second line's.
  EXPECT_EQ(lineas[2]["Explosion"]["ResumenMat"][0]["Cantidad"], 12.5);
  EXPECT_EQ(lineas[2]["Explosion"]["ResumenMat"][0]["Parcial"], 152.25);
  ASSERT_EQ(j["Obra"]["Estimaciones"].size(), 1u);
  const ordered_json& est = j["Obra"]["Estimaciones"][0];
  EXPECT_EQ(Claves(est), "Des|Deducciones|Amortizacion|IVAAmortizacion|ItemsEstimacion");
  ASSERT_EQ(est["ItemsEstimacion"].size(), 1u);
  EXPECT_EQ(Claves(est["ItemsEstimacion"][0]), "Des|Concepto");
  EXPECT_EQ(est["ItemsEstimacion"][0]["Concepto"], "C-100");
}

class Ejemplo : public ::testing::Test {
 protected:
  std::string Carpeta() const { return dir_.Archivo("salida"); }
  void SetUp() override { std::filesystem::create_directory(Carpeta()); }

  prueba::DirectorioTemporal dir_;
};

TEST_F(Ejemplo, RefusesAnExistingFileAndLeavesItAndTheFolderAsTheyWere) {
  const std::string destino = Carpeta() + "/obra.db";
  std::ofstream(destino) << "no tocar";
  const prueba::Ejecucion e = Ejecuta(dir_, {"ejemplo", "--salida", destino});
  EXPECT_EQ(e.salida, 1);
  EXPECT_NE(e.err.find("ya existe"), std::string::npos) << e.err;
  EXPECT_EQ(prueba::LeeArchivo(destino), "no tocar");
  EXPECT_EQ(dir_.Nombres("salida"), std::set<std::string>{"obra.db"});

  // A missing folder fails without creating it; no flag is a usage error.
  EXPECT_EQ(Ejecuta(dir_, {"ejemplo", "--salida", Carpeta() + "/no-hay/obra.db"}).salida, 1);
  EXPECT_FALSE(std::filesystem::exists(Carpeta() + "/no-hay"));
  EXPECT_EQ(Ejecuta(dir_, {"ejemplo"}).salida, 64);
}

TEST_F(Ejemplo, WritesOnlyTheDatabaseAndItCalculatesLikeTheShippedScript) {
  const std::string destino = Carpeta() + "/obra.db";
  const prueba::Ejecucion e = Ejecuta(dir_, {"ejemplo", "--salida", destino});
  ASSERT_EQ(e.salida, 0) << e.err;
  EXPECT_NE(e.out.find(destino), std::string::npos);
  EXPECT_EQ(dir_.Nombres("salida"), std::set<std::string>{"obra.db"})
      << "temporary files left behind";

  // The same database built from the repository's files: the embedded copy
  // must not have drifted from them.
  prueba::BaseSqlite referencia(dir_.Archivo("referencia.db"));
  referencia.Ejecuta(prueba::LeeArchivo(PMQ_SOURCE_DIR "/examples/obra_ejemplo.sql"));
  // The sample's rows keep what the program and the reports rely on. Every
  // reference resolves: analyses to the catalogue (and every composite has one),
  // budget rows and hourly-cost inputs to concepts, estimate rows to budget
  // lines and to EST1, every work to its header rows.
  const char* referencias = R"(
    WITH insumo(c) AS (SELECT GASOLINA FROM MAQUINA UNION ALL SELECT DIESEL FROM MAQUINA
      UNION ALL SELECT O_FUENTES FROM MAQUINA UNION ALL SELECT O_CONSUM FROM MAQUINA
      UNION ALL SELECT ACEITE FROM MAQUINA UNION ALL SELECT LLANTAS FROM MAQUINA
      UNION ALL SELECT PZAS_ESP FROM MAQUINA UNION ALL SELECT CUADRILLA FROM MAQUINA)
    SELECT (SELECT count(*) FROM MATRICES m WHERE m.MATRIZ NOT IN (SELECT CONCEPTO FROM CONCEPTO)
              OR m.CONCEPTO NOT IN (SELECT CONCEPTO FROM CONCEPTO))
         + (SELECT count(*) FROM CONCEPTO WHERE TIPO IN (4, 5, 8, 9)
              AND CONCEPTO NOT IN (SELECT MATRIZ FROM MATRICES))
         + (SELECT count(*) FROM PRESUPS WHERE CONCEPTO NOT IN (SELECT CONCEPTO FROM CONCEPTO))
         + (SELECT count(*) FROM EST2 e WHERE NOT EXISTS (SELECT 1 FROM PRESUPS p WHERE p.OBRA =
              e.OBRA AND p.PARTIDA = e.PARTIDA AND p.FRENTE = e.FRENTE AND p.CONCEPTO = e.CONCEPTO)
              OR NOT EXISTS (SELECT 1 FROM EST1 x WHERE x.OBRA = e.OBRA
              AND x.ESTIMACION = e.ESTIMACION))
         + (SELECT count(*) FROM insumo WHERE c NOT IN (SELECT CONCEPTO FROM CONCEPTO))
         + (SELECT count(*) FROM OBRAS WHERE OBRA NOT IN (SELECT OBRA FROM FSR)
              OR OBRA NOT IN (SELECT OBRA FROM FSCD) OR OBRA NOT IN (SELECT OBRA FROM FACMAQ)))";
  // Line and billed amounts are unit price × quantity to the cent; a section's
  // amount is the sum of its lines'.
  const char* importes = R"(
    SELECT (SELECT count(*) FROM PRESUPS WHERE abs(IMPORTE - PUNIT * CANT_PRES) > 0.005 + 1e-9)
         + (SELECT count(*) FROM EST2 WHERE abs(IMPORTE - PUNIT * CANT_EST) > 0.005 + 1e-9)
         + (SELECT count(*) FROM PARTIDAS x WHERE abs(x.IMPORTE - (SELECT coalesce(sum(p.IMPORTE), 0)
              FROM PRESUPS p WHERE p.OBRA = x.OBRA AND p.PARTIDA = x.PARTIDA)) > 0.004))";
  Conexion tablas;
  tablas.Open(referencia.Ruta());
  for (const char* sql : {referencias, importes}) {
    auto rs = tablas.Ejecuta(sql);
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(0).Entero(), 0) << sql;
  }
  for (const char* obra : {"A7", "CASA01"}) {
    const auto escrita = EjecutaObra(dir_, "calcular", destino, {"--json"}, obra);
    const auto esperada = EjecutaObra(dir_, "calcular", referencia.Ruta(), {"--json"}, obra);
    ASSERT_EQ(escrita.salida, 0) << obra << ": " << escrita.err;
    EXPECT_EQ(escrita.out, esperada.out) << obra;
  }
}

TEST(AyudaEnEspanol, EveryCommandExplainsItselfAndEndsWithAnExample) {
  prueba::DirectorioTemporal dir;
  for (const char* comando :
       {"calcular", "explosion", "ejemplo", "programa", "resumen", "servir"}) {
    const prueba::Ejecucion e = Ejecuta(dir, {comando, "--help"});
    EXPECT_EQ(e.salida, 0) << comando;
    EXPECT_NE(e.out.find("Uso:"), std::string::npos) << e.out;
    EXPECT_NE(e.out.find("Muestra esta ayuda"), std::string::npos) << e.out;
    EXPECT_NE(e.out.find(std::string("Ejemplo: promorlaqel ") + comando), std::string::npos)
        << e.out;
    EXPECT_EQ(e.out.find("Options"), std::string::npos) << e.out;
    EXPECT_EQ(e.out.find("Print this"), std::string::npos) << e.out;
  }
  const prueba::Ejecucion version = Ejecuta(dir, {"--version"});
  EXPECT_EQ(version.salida, 0);
  EXPECT_TRUE(std::regex_search(version.out, std::regex(R"(^promorlaqel \d+\.\d+\.\d+\n$)")))
      << version.out;
}

// What the command line does when the user or the data is at fault: usage
// errors, exit statuses, outputs it must refuse, passwords it must not print.

class Fallas : public ::testing::Test {
 protected:
  void SetUp() override {
    bd_ = dir_.Archivo("ok.db");
    ASSERT_EQ(Ejecuta(dir_, {"ejemplo", "--salida", bd_}).salida, 0);
  }

  prueba::DirectorioTemporal dir_;
  std::string bd_;
};

TEST_F(Fallas, UsageErrorsAreSpanishOneLineAndExit64) {
  const std::string x = dir_.Archivo("x.txt");
  const std::string mismo = dir_.Archivo("mismo.xlsx");
  ASSERT_EQ(link(bd_.c_str(), mismo.c_str()), 0);
  struct Caso {
    std::vector<std::string> args;
    std::string dice;
  };
  std::vector<Caso> casos = {
      {{"bogus"}, "\"bogus\" no existe"},
      {{"calcular", "--bd=", "--obra", "A7"}, "falta --bd"},
      {{"calcular", "--bd", bd_, "--obra", "--json"}, "a --obra le falta su valor"},
      {{"calcular", "--bd", bd_, "--obra", "A7", "--no-such-flag"}, "no esperados: --no-such-flag"},
      {{"programa", "--bd", bd_, "--obra", "A7", "--tipo", "5", "--salida", "p.xlsx"},
       "\"5\" no es un número"},
      {{"programa", "--bd", bd_, "--obra", "A7"}, "falta la opción obligatoria --salida"},
      {{"--version", "extra"}, "--version no admite"},
      {{"--help", "--bogus"}, "opción desconocida: --bogus"},
      {{"calcular", "--bd", bd_, "--bd", bd_, "--obra", "A7"}, "--bd se dio 2 veces"},
      {{"programa", "--bd", bd_, "--obra", "A7", "--tipo", "abc", "--salida", "p.xlsx"},
       "--tipo: \"abc\" no es un número entre 0 y 4"},
      {{"resumen", "--bd", bd_, "--obra", "A7", "--formato", "xml"}, "no es uno de"},
      {{"programa", "--bd", bd_, "--obra", "A7", "--salida", x}, "extensión .xlsx: \"" + x},
      {{"resumen", "--bd", bd_, "--obra", "A7", "--salida", x}, "extensión .xlsx: \"" + x},
      {{"programa", "--bd", bd_, "--obra", "A7", "--salida", ""}, "extensión .xlsx: \"\""},
      {{"resumen", "--bd", bd_, "--obra", "A7", "--salida="}, "extensión .xlsx: \"\""},
      {{"programa", "--bd", mismo, "--obra", "A7", "--salida", mismo},
       "la base de datos del proyecto"}};
  for (const auto& [opcion, dice] : std::vector<std::pair<std::string, std::string>>{
           {"Desconocida=1", "\"Desconocida\" no es una opción conocida"},
           {"IVA=quizá", "\"quizá\" no es un valor lógico"},
           {"IVA", "se esperaba Nombre=valor"},
           {"FactorDestajos=1,3", "\"1,3\" no es un número"},
           {"TipoPrograma=8", "entre -1 y 7"},
           {"TipoPeriodo=2", "entre 0 y 1"}}) {
    casos.push_back({{"calcular", "--bd", bd_, "--obra", "A7", "--opcion", opcion}, dice});
  }
  for (const Caso& c : casos) {
    const auto r = Ejecuta(dir_, c.args);
    EXPECT_EQ(r.salida, 64) << c.args[0] << " " << r.err;
    EXPECT_NE(r.err.find(c.dice), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(Fallas, ExitStatusSaysWhatHappenedInEveryCommand) {
  const std::string libro = dir_.Archivo("libro.xlsx");
  const auto corre = [&](const std::string& comando, const std::string& bd,
                         const std::string& obra) {
    std::vector<std::string> args = {comando, "--bd", bd, "--obra", obra};
    if (comando == "programa") args.insert(args.end(), {"--salida", libro});
    return Ejecuta(dir_, args);
  };
  // Type mismatch in a section date: the load reports it, figures are given.
  const std::string mala = dir_.Archivo("mala.db");
  const std::string vieja = dir_.Archivo("vieja.db");
  std::filesystem::copy_file(bd_, mala);
  std::filesystem::copy_file(bd_, vieja);
  const auto sql = [](const std::string& ruta, const std::string& orden) {
    return std::system(
        ("sqlite3 " + prueba::Comillas(ruta) + " " + prueba::Comillas(orden)).c_str());
  };
  ASSERT_EQ(sql(mala, "update PARTIDAS set PI_F = 'ayer' where OBRA = 'CASA01'"), 0);
  ASSERT_EQ(sql(vieja, "alter table PRESUPS drop column ADITIVA"), 0);
  for (const std::string comando : {"calcular", "explosion", "programa", "resumen"}) {
    EXPECT_EQ(corre(comando, bd_, "a7").salida, 0) << comando;  // codes ignore case
    EXPECT_EQ(corre(comando, mala, "CASA01").salida, 3) << comando;
    EXPECT_EQ(corre(comando, vieja, "A7").salida, 2) << comando;
    unlink(libro.c_str());
    const auto falta = corre(comando, bd_, "NO-HAY");
    EXPECT_EQ(falta.salida, 1) << comando;
    EXPECT_NE(falta.err.find("La obra NO-HAY no existe"), std::string::npos) << falta.err;
    EXPECT_FALSE(std::filesystem::exists(libro)) << comando;
  }
}

TEST_F(Fallas, AFailedWriteOnStandardOutputIsAFailure) {
  for (const char* args : {"calcular --json", "resumen --formato csv", "explosion"}) {
    const std::string linea = prueba::Comillas(PMQ_BINARY_DIR "/promorlaqel") + " " + args +
                              " --bd " + prueba::Comillas(bd_) + " --obra A7 >/dev/full 2>" +
                              prueba::Comillas(dir_.Archivo("err.txt"));
    const int estado = std::system(linea.c_str());
    EXPECT_EQ(WEXITSTATUS(estado), 1) << args;
    EXPECT_NE(prueba::LeeArchivo(dir_.Archivo("err.txt")).find("salida estándar"),
              std::string::npos);
  }
}

TEST_F(Fallas, PasswordsAreNeverPrinted) {
  for (const char* bd :
       {"POSTGRESQL://yo:secreto99@127.0.0.1:1/x", "pg://yo:secreto99@h/x",
        "postgresql:yo:secreto99@h", "postgres://yo@127.0.0.1:1/x?password=secreto99"}) {
    const auto r = Ejecuta(dir_, {"calcular", "--bd", bd, "--obra", "A7", "--json"});
    EXPECT_EQ(r.salida, 1) << bd;
    EXPECT_EQ((r.out + r.err).find("secreto99"), std::string::npos) << r.out << r.err;
  }
}

TEST_F(Fallas, LongNamesAreWritten) {
  for (size_t n : {248u, 255u}) {
    const std::string nombre = dir_.Archivo(std::string(n - 5, 'n') + ".xlsx");
    const auto e = Ejecuta(dir_, {"programa", "--bd", bd_, "--obra", "A7", "--salida", nombre});
    EXPECT_EQ(e.salida, 0) << n << e.err;
    EXPECT_TRUE(std::filesystem::exists(nombre)) << n;
  }
}

}  // namespace
}  // namespace pmq
