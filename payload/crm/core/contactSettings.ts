// Addresses of the outside services that the contact buttons link to. They are settings:
// change them here and every button, template and notice link follows.

/** WhatsApp's public click-to-chat address; the number's digits follow it. */
export const whatsAppChatBase = "https://wa.me/";

/** Compose page of the web-mail service; the query keys view, fs, to, su and body follow it. */
export const webMailComposeBase = "https://mail.google.com/mail/";

/** The tax authority's online issuing service (SEE SOL), which the trip file's billing only opens. */
export const taxIssuingService = "https://e-menu.sunat.gob.pe/cl-ti-itmenu/MenuInternet.htm";
