#pragma once
// The district showcase: a slideshow of the city's districts, each brought in behind the
// loading picture with its title and a paragraph about it, then two closing lines over a
// photograph, three last objects and back to the main menu "inicioINTRO".

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/components.hpp"
#include "platform/core/ui.hpp"

namespace endings {

class final : public eng::Behaviour {
 public:
  static void describe(eng::ClassDef<final>& d);

  // The twelve districts in showcase order, with the paragraph shown under each title.
  struct District {
    const char* titulo;
    const char* texto;
  };
  static const District kDistricts[12];

  void start() override;
  void update() override;

  float tempo = 0;  // showcase clock, from -1 so the opening waits a second
  eng::Handle<eng::AudioSource> musica;
  eng::Color cor;  // of the loading picture
  eng::Handle<eng::Graphic> carregando;
  eng::Handle<eng::Text> titulo;
  eng::Handle<eng::Text> texto;
  std::vector<eng::Handle<eng::Object>> fases;  // set pieces; entry 0 is not used
  std::vector<eng::Handle<eng::Object>> cam;    // cameras; entry 0 is not used
  eng::Handle<eng::Graphic> foto;
  eng::Color cor_foto;

 private:
  // The switch of showcase row 0..14.
  void change(int row);
  void show(size_t piece, bool on);
};

}  // namespace endings
