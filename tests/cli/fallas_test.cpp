// What the command line does when the user or the data is at fault: usage
// errors, exit statuses, outputs it must refuse, passwords it must not print.

#include "cli/ejecucion.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace pmq {
namespace {

using prueba::Ejecuta;

class Fallas : public ::testing::Test {
 protected:
  void SetUp() override {
    bd_ = dir_.Archivo("ok.db");
    ASSERT_EQ(Ejecuta(dir_, {"ejemplo", "--salida", bd_}).salida, 0);
  }
  bool Existe(const std::string& ruta) const { return access(ruta.c_str(), F_OK) == 0; }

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
       "la base de datos del proyecto"},
  };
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
  ASSERT_EQ(std::system(("cp " + prueba::Comillas(bd_) + " " + prueba::Comillas(mala) + " && cp " +
                         prueba::Comillas(bd_) + " " + prueba::Comillas(vieja))
                            .c_str()),
            0);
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
    EXPECT_FALSE(Existe(libro)) << comando;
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
  // The scheme in capitals still reaches the server engine.
  const auto r =
      Ejecuta(dir_, {"calcular", "--bd", "POSTGRESQL://yo@127.0.0.1:1/x", "--obra", "A7"});
  EXPECT_NE(r.err.find("PostgreSQL"), std::string::npos) << r.err;
}

TEST_F(Fallas, LongNamesAreWritten) {
  for (size_t n : {248u, 255u}) {
    const std::string nombre = dir_.Archivo(std::string(n - 5, 'n') + ".xlsx");
    const auto e = Ejecuta(dir_, {"programa", "--bd", bd_, "--obra", "A7", "--salida", nombre});
    EXPECT_EQ(e.salida, 0) << n << e.err;
    EXPECT_TRUE(Existe(nombre)) << n;
  }
}

}  // namespace
}  // namespace pmq
