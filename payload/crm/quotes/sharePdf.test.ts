import { describe, expect, it, vi } from "vitest";
import { SHARE_MESSAGES, canShareFile, shareFile } from "./sharePdf";

const file = new File([new Uint8Array([37, 80, 68, 70])], "Cotización-V-1A2B3C4D-v2.pdf", { type: "application/pdf" });
const failing = (name: string) => () => Promise.reject(Object.assign(new Error(name), { name }));

describe("canShareFile", () => {
  it.each([
    ["no share interface", undefined, false],
    ["share without canShare", { share: async () => {} }, false],
    ["canShare refuses files", { share: async () => {}, canShare: () => false }, false],
    ["canShare throws", { share: async () => {}, canShare: () => { throw new TypeError("x"); } }, false],
    ["canShare takes the file", { share: async () => {}, canShare: () => true }, true],
  ])("%s", (_, target, expected) => {
    expect(canShareFile(target, file)).toBe(expected);
  });
});

describe("shareFile", () => {
  it("hands the file itself to the share menu and reminds that the delivery is not marked", async () => {
    const share = vi.fn(async () => {});
    expect(await shareFile({ share }, file)).toBe(SHARE_MESSAGES.opened);
    expect(share).toHaveBeenCalledWith({ files: [file], title: file.name });
  });

  it.each([
    ["the user closes the menu", failing("AbortError"), SHARE_MESSAGES.cancelled],
    ["the browser cannot share this", failing("NotSupportedError"), SHARE_MESSAGES.unsupported],
    ["the data is refused", failing("TypeError"), SHARE_MESSAGES.unsupported],
    ["the browser forbids it", failing("NotAllowedError"), SHARE_MESSAGES.failed],
    ["anything else", () => Promise.reject("?"), SHARE_MESSAGES.failed],
  ])("%s", async (_, share, message) => {
    expect(await shareFile({ share }, file)).toBe(message);
  });

  it("without a share interface says to download", async () => {
    expect(await shareFile(undefined, file)).toBe(SHARE_MESSAGES.unsupported);
  });
});
