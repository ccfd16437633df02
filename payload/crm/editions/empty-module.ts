// Stand-in for optional jsPDF renderers that the CRM never calls.
export default {};
