import { describe, expect, it } from "vitest";
import { leadPage } from "./paging";

const list = Array.from({ length: 7 }, (_, i) => ({ id: "l" + i }));
const ids = (leads: { id: string }[]) => leads.map((l) => l.id).join(",");

describe("lead pages", () => {
  it.each([
    // shown, page, kept, drawn, limit, button
    [3, 3, [], "l0,l1,l2", 3, "Mostrar 3 más · quedan 4"],
    [6, 3, [], "l0,l1,l2,l3,l4,l5", 6, "Mostrar 1 más · quedan 1"],
    [7, 3, [], "l0,l1,l2,l3,l4,l5,l6", 7, ""],
    [20, 20, [], "l0,l1,l2,l3,l4,l5,l6", 20, ""],
    [2, 2, ["l4"], "l0,l1,l2,l3,l4", 5, "Mostrar 2 más · quedan 2"],
    [2, 2, ["", "l1", "otro"], "l0,l1", 2, "Mostrar 2 más · quedan 5"],
    [2, 2, ["l3", "l5"], "l0,l1,l2,l3,l4,l5", 6, "Mostrar 1 más · quedan 1"],
  ] as const)("shown %i, page %i, kept %o", (shown, page, kept, drawn, limit, label) => {
    const out = leadPage(list, shown, page, kept);
    expect(ids(out.visible)).toBe(drawn);
    expect(out.limit).toBe(limit);
    expect(out.moreLabel).toBe(label);
  });

  it("an empty list draws nothing and offers no button", () => {
    expect(leadPage([], 5, 5, ["l1"])).toEqual({ visible: [], limit: 5, moreLabel: "" });
  });
});
