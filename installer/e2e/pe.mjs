// Reads the parts of a PE32+ file that the size checks and the benchmark look at: the file
// alignment, the header area and the section table.
export function peLayout(pe) {
  const header = pe.readUInt32LE(0x3c);
  if (pe.toString("latin1", header, header + 4) !== "PE\0\0") throw new Error("not a PE file");
  const optional = header + 24;
  const table = optional + pe.readUInt16LE(header + 20);
  const sections = Array.from({ length: pe.readUInt16LE(header + 6) }, (_, i) => {
    const at = table + 40 * i;
    return {
      name: pe.toString("latin1", at, at + 8).replace(/\0+$/, ""),
      virtualSize: pe.readUInt32LE(at + 8),
      address: pe.readUInt32LE(at + 12),
      rawSize: pe.readUInt32LE(at + 16),
      rawPointer: pe.readUInt32LE(at + 20),
    };
  });
  return {
    fileAlignment: pe.readUInt32LE(optional + 36),
    headerArea: pe.readUInt32LE(optional + 60),
    sections,
    // The last section with bytes in the file, and the alignment padding after its data.
    last: sections.filter((s) => s.rawSize > 0).at(-1),
    get padding() {
      return pe.length - (this.last.rawPointer + this.last.virtualSize);
    },
  };
}
