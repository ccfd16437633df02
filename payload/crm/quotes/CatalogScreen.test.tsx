// The screens' branches that only an office web origin opens (neither edition has one).
import { describe, expect, it } from "vitest";
import { renderToStaticMarkup } from "react-dom/server";
import { CatalogScreen, type CatalogScreenProps } from "./CatalogScreen";
import { ProgramCampaign } from "./ProgramCampaign";
import { ProgramEditor } from "./ProgramEditor";
import { program } from "./testing/fixtures";

const ORIGIN = "https://oficina.valdoranta.example";
const text = (html: string) => html.replace(/<[^>]+>/g, " ").replace(/&quot;/g, '"').replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/\s+/g, " ");

function screen(over: Partial<CatalogScreenProps> = {}) {
  const props: CatalogScreenProps = {
    programs: [program("p1", { name: "Colca", published: true }), program("p2", { name: "Nazca", active: false })],
    isAdmin: true,
    webOrigin: ORIGIN,
    sellers: [],
    isDemo: false,
    onSave: async () => null,
    metrics: [],
    markEditing: () => {},
    query: "",
    setQuery: () => {},
    ...over,
  };
  return text(renderToStaticMarkup(<CatalogScreen {...props} />));
}

describe("catalog screen with an office web origin", () => {
  it("labels a published program \"Publicado\" and offers the web catalogue links", () => {
    const shown = screen();
    expect(shown).toContain("Publicado");
    expect(shown).not.toContain("Publicación simulada");
    expect(shown).toContain("Inactivo");
    expect(shown).toContain("Vincular con mi web");
  });

  it("without an origin says the publication is simulated and offers no links", () => {
    const shown = screen({ webOrigin: "" });
    expect(shown).toContain("Publicación simulada");
    expect(shown).not.toContain("Vincular con mi web");
  });

  it("shows a seller only the active programs, with no editing buttons", () => {
    const shown = screen({ isAdmin: false });
    expect(shown).toContain("1 programas");
    expect(shown).not.toContain("Nazca");
    for (const label of ["Crear programa", "Editar", "Duplicar"]) expect(shown).not.toContain(label);
  });
});

describe("program editor with an office web origin", () => {
  const editor = (webOrigin: string, published: boolean, isDemo = false) =>
    text(
      renderToStaticMarkup(
        <ProgramEditor
          program={program("p1", { published, webOwner: "v1" })}
          isDemo={isDemo}
          webOrigin={webOrigin}
          sellers={[{ id: "v1", name: "Sofía Ventas" }]}
          activePrograms={[]}
          onSave={() => {}}
          onBack={() => {}}
          markEditing={() => {}}
        />,
      ),
    );

  it.each([
    // origin, published, demo → publication check box, web-owner choice, save button, note
    [ORIGIN, true, false, "Publicar en el catálogo web", true, "Guardar y publicar", "La ficha publicada muestra el contenido, la duración y las tarifas al público."],
    [ORIGIN, false, false, "Publicar en el catálogo web", false, "Guardar programa", "La ficha publicada muestra el contenido, la duración y las tarifas al público."],
    ["", true, true, "Simular publicación web", true, "Guardar programa", "Esta copia permite revisar el contenido sin publicarlo en internet."],
    ["", false, false, "", false, "Guardar programa", "Esta copia permite revisar el contenido sin publicarlo en internet."],
  ])("origin %j, published %j, demo %j", (origin, published, demo, checkBox, owner, button, note) => {
    const shown = editor(origin, published, demo);
    if (checkBox) expect(shown).toContain(checkBox);
    else expect(shown).not.toMatch(/Publicar en el catálogo web|Simular publicación web/);
    expect(shown.includes("Responsable de consultas web")).toBe(owner);
    if (owner) expect(shown).toContain("Sofía Ventas");
    expect(shown).toContain(button);
    expect(shown).toContain(note);
    // An edit of a stored program offers no "Arma el recorrido".
    expect(shown).toContain("Editar programa");
    expect(shown).not.toContain("Arma el recorrido");
  });
});

describe("campaign view with an office web origin", () => {
  it("gives a published program a tracked link and puts it in the suggested text", () => {
    const html = renderToStaticMarkup(
      <ProgramCampaign program={program("p1", { name: "Colca", published: true })} isAdmin={false} isDemo={false} webOrigin={ORIGIN} metrics={[]} onBack={() => {}} onCopy={() => {}} />,
    );
    const shown = text(html);
    const link = `${ORIGIN}/tours.php?t=p1&amp;utm_source=instagram&amp;utm_medium=social&amp;utm_campaign=colca`;
    expect(shown).toContain("Enlace con seguimiento");
    expect(html).toContain(`value="${link}"`);
    expect(html).toContain(`href="${link}"`);
    expect(shown).toContain("Consulta fechas y solicita tu cotización en " + link);
    expect(shown).not.toContain("Consultas y reservas por campaña");
  });

  it("asks an unpublished program to be published first", () => {
    const shown = text(
      renderToStaticMarkup(
        <ProgramCampaign program={program("p1", { name: "Colca" })} isAdmin isDemo={false} webOrigin={ORIGIN} metrics={[]} onBack={() => {}} onCopy={() => {}} />,
      ),
    );
    expect(shown).toContain("Publica primero el programa para generar un enlace.");
    expect(shown).toContain("Escríbenos con tu fecha y número de viajeros para cotizar.");
    expect(shown).toContain("Todavía no hay consultas atribuidas a este programa.");
  });
});
