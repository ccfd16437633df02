// Harness for the access page tests: stand-in office servers over HTTPS on 127.0.0.1 with a
// certificate made by openssl for the run, and copies of the page built for their origins
// under build/access-test/ (the shipped dist/payload/Inicio.html is never touched).
import { execFileSync } from "node:child_process";
import { X509Certificate, createHash } from "node:crypto";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer as createHttpsServer } from "node:https";
import { createServer as createTcpServer } from "node:net";
import type { IncomingHttpHeaders, IncomingMessage, ServerResponse } from "node:http";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { buildAccessPage, productVersion } from "../../payload/access/build.mjs";
import { repoRoot } from "./browser";

export interface Tls {
  key: Buffer;
  cert: Buffer;
  /** Base64 SHA-256 of the certificate's public key, for Chromium's SPKI allow list. */
  spki: string;
}

/** A throw-away self-signed certificate for 127.0.0.1. */
export function makeCertificate(): Tls {
  const dir = mkdtempSync(join(tmpdir(), "valdoranta-office-"));
  const keyPath = join(dir, "key.pem");
  const certPath = join(dir, "cert.pem");
  execFileSync(
    "openssl",
    ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
      "-keyout", keyPath, "-out", certPath, "-days", "2", "-subj", "/CN=127.0.0.1",
      "-addext", "subjectAltName=IP:127.0.0.1"],
    { stdio: "ignore" },
  );
  const cert = readFileSync(certPath);
  const der = new X509Certificate(cert).publicKey.export({ type: "spki", format: "der" });
  return { key: readFileSync(keyPath), cert, spki: createHash("sha256").update(der).digest("base64") };
}

/** Chromium flag that trusts exactly this certificate's key. */
export const trustFlag = (tls: Tls) => `--ignore-certificate-errors-spki-list=${tls.spki}`;

export interface SeenRequest {
  method: string;
  url: string;
  headers: IncomingHttpHeaders;
  body: string;
}

export interface Office {
  origin: string;
  /** The other office of the pair, when the test set one. */
  peer?: Office;
  /** Requests for /oficina.php, in order. */
  checks: SeenRequest[];
  /** Resolves when the n-th check request (1-based) has arrived. */
  checkArrived(n?: number): Promise<void>;
  close(): Promise<void>;
}

/** What the stand-in answers to GET /oficina.php; it may also leave the answer unfinished. */
export type Answer = (res: ServerResponse, office: Office, req: IncomingMessage) => void;

export const OFFICE_HOME_TITLE = "Oficina de la agencia";

/**
 * A stand-in office. Like a real one it allows cross-origin reads without credentials
 * (Access-Control-Allow-Origin: *) and has its own page at "/".
 */
export async function startOffice(tls: Tls, answer: Answer): Promise<Office> {
  const waiters: { n: number; resolve: () => void }[] = [];
  const server = createHttpsServer({ key: tls.key, cert: tls.cert }, (req, res) => {
    const chunks: Buffer[] = [];
    req.on("data", (c: Buffer) => chunks.push(c));
    req.on("end", () => {
      res.setHeader("Access-Control-Allow-Origin", "*");
      if (req.url === "/oficina.php") {
        office.checks.push({ method: req.method ?? "", url: req.url, headers: req.headers, body: Buffer.concat(chunks).toString() });
        for (const w of waiters.filter((w) => office.checks.length >= w.n)) w.resolve();
        answer(res, office, req);
      } else if (req.url === "/") {
        // A moment's delay keeps the access page on screen long enough to read its last status.
        setTimeout(() => {
          res.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
          res.end(`<!doctype html><title>${OFFICE_HOME_TITLE}</title><p>Inicio de sesión</p>`);
        }, 400);
      } else {
        res.writeHead(404, { "Content-Type": "text/plain" });
        res.end("no encontrado");
      }
    });
  });
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  const address = server.address();
  if (address === null || typeof address === "string") throw new Error("sin puerto");
  const office: Office = {
    origin: `https://127.0.0.1:${address.port}`,
    checks: [],
    checkArrived(n = 1) {
      if (office.checks.length >= n) return Promise.resolve();
      return new Promise((resolve) => waiters.push({ n, resolve }));
    },
    close() {
      server.closeAllConnections();
      return new Promise((done) => server.close(() => done()));
    },
  };
  return office;
}

/** An origin on 127.0.0.1 where nothing listens. */
export async function closedOrigin(): Promise<string> {
  const probe = createTcpServer();
  await new Promise<void>((done) => probe.listen(0, "127.0.0.1", done));
  const address = probe.address();
  await new Promise((done) => probe.close(done));
  if (address === null || typeof address === "string") throw new Error("sin puerto");
  return `https://127.0.0.1:${address.port}`;
}

/** An answer with this body (or the body for the answering office), content type (null: no
 * Content-Type header) and status. */
export function reply(
  body: string | ((office: Office) => string),
  type: string | null = "application/json; charset=utf-8",
  status = 200,
): Answer {
  return (res, office) => {
    res.writeHead(status, type === null ? {} : { "Content-Type": type });
    res.end(typeof body === "string" ? body : body(office));
  };
}

/** The four members as the office at `origin` answers them for `entorno`, with changes. */
export function officeBody(origin: string, entorno: string, changes: Record<string, unknown> = {}): string {
  return JSON.stringify({ producto: "valdoranta-agencias", protocolo: 1, origen: origin, entorno, ...changes });
}

/** This run's own folder, so that suites running side by side never share a page. */
export const testPageDir = resolve(repoRoot, "build/access-test", `run-${process.pid}`);

export function removeTestPages(): void {
  rmSync(testPageDir, { recursive: true, force: true });
}

/** Builds a copy of the access page for these origins into this run's folder, under <name>/. */
export function buildTestPage(name: string, offices: { prod: string; test: string }, edit?: (html: string) => string): string {
  const dir = resolve(testPageDir, name);
  mkdirSync(dir, { recursive: true });
  const path = resolve(dir, "Inicio.html");
  const html = buildAccessPage({ ...offices, version: productVersion() });
  writeFileSync(path, edit ? edit(html) : html);
  return pathToFileURL(path).href;
}
